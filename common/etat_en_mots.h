// The program's state in words: a few short French sentences, one a line,
// in Latin-1, said to students who cannot see the picture (the help box, the
// page's descriptions and announcements).
#ifndef ETAT_EN_MOTS_H
#define ETAT_EN_MOTS_H

// Each program defines it from its own state; the text stays valid until
// the next call.
const char *EtatEnMots();

// What the programs build it with: the text emptied, then each sentence
// added on its own line (cut short if the text would grow too long).
void PhrasesVides();
void Phrase(const char *format, ...) __attribute__((format(printf, 1, 2)));
const char *Phrases();

#endif
