// The sentences of the state in words, one a line, in a fixed buffer.
#include "etat_en_mots.h"

#include <stdarg.h>
#include <stdio.h>

namespace {

char phrases[1024];
int longueur = 0;

} // namespace

void PhrasesVides() {
  longueur = 0;
  phrases[0] = 0;
}

void Phrase(const char *format, ...) {
  int reste = (int)sizeof phrases - longueur;
  if (reste <= 1)
    return;
  va_list args;
  va_start(args, format);
  int n = vsnprintf(phrases + longueur, (size_t)reste, format, args);
  va_end(args);
  if (n < 0 || n + 1 >= reste) {
    phrases[longueur] = 0; // no half sentence
    longueur = (int)sizeof phrases - 1;
    return;
  }
  longueur += n;
  phrases[longueur++] = '\n';
  phrases[longueur] = 0;
}

const char *Phrases() { return phrases; }
