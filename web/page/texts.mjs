// The page's French texts: its messages in place of the picture, the
// buttons' labels, the notices of the tools and of links.
import { codes } from './codes.mjs';

export const kInternalError =
  'L\u2019animation s\u2019est arrêtée sur une erreur interne. Rechargez la page pour la relancer.';
export const kNoWebAssembly =
  'Ce navigateur ne peut pas faire fonctionner l\u2019animation : il ne prend pas en ' +
  'charge WebAssembly. Ouvrez la page dans un navigateur à jour.';
export const kNotFromDisk =
  'Cette page ne peut pas charger l\u2019animation depuis le disque. Ouvrez plutôt ' +
  'la version en un seul fichier, ou la page publiée sur un serveur.';
export const kNotLoaded =
  'L\u2019animation n\u2019a pas pu être chargée. Vérifiez la connexion puis rechargez la page.';
export const kRefused = 'L\u2019animation n\u2019a pas pu démarrer : ce navigateur refuse son ' +
                        'programme. Ouvrez la page dans un navigateur à jour.';
export function ended(code) {
  return code === 0 ? 'L\u2019animation est terminée.'
                    : 'L\u2019animation s\u2019est terminée sur une erreur (code ' + code + ').';
}

// The buttons whose label follows the state.
export function fullscreenLabel(on) {
  return on ? 'Quitter le plein écran' : 'Plein écran';
}
export function pauseLabel(paused) {
  return paused ? 'Reprendre' : 'Pause';
}
export function slowLabel(slow) {
  return slow ? 'Vitesse normale' : 'Ralenti';
}
export function pauseTitle(paused) {
  return pauseLabel(paused) + ' (Espace)';
}
export function slowTitle(slow) {
  return (slow ? 'Vitesse normale' : 'Ralenti, quatre fois moins vite') + ' (L)';
}
export function clipLabel(recording) {
  return recording ? 'Arrêter le clip' : 'Clip';
}

export const kClipFailed = 'Le clip n\u2019a pas pu être enregistré.';
export function clipLongest(minutes) {
  return 'Le clip s\u2019est arrêté de lui-même après ' + minutes +
         '\u00a0minutes, sa longueur maximale, et il a été téléchargé.';
}

export function progressText(percent) {
  return 'Ouverture du lien\u2026 ' + percent + '\u00a0%';
}

function quoted(text) {
  return '\u00ab\u00a0' + (text.length > 40 ? text.slice(0, 40) + '\u2026' : text) + '\u00a0\u00bb';
}
function hours(seconds) {
  return seconds / 3600 + '\u00a0heures';
}

// Why the link in the address cannot be opened: the module's fault, with
// the command at fault and the link's bounds.
export function linkFault(code, what, maxChars, maxSeconds) {
  const start = ' L\u2019animation démarre depuis le début.';
  switch (code) {
    case codes.link.TooLong:
      return 'Ce lien est trop long pour être ouvert (plus de ' +
             maxChars.toLocaleString('fr-FR') + ' caractères).' + start;
    case codes.link.BadCharacter:
      return 'Ce lien est abîmé\u00a0: il contient des caractères qu\u2019un lien de ' +
             'l\u2019animation n\u2019a jamais.' + start;
    case codes.link.BadCommand:
      return 'Ce lien est incomplet ou abîmé\u00a0: ' + quoted(what) + ' n\u2019y est pas ' +
             'compris.' + start;
    case codes.link.NotInLink:
      return 'Ce lien demande ' + quoted(what) + ', ce qu\u2019un lien ne peut pas faire.' + start;
    case codes.link.TooManyTicks:
      return 'Ce lien dure plus de ' + hours(maxSeconds) + ' d\u2019animation, plus qu\u2019un lien ' +
             'ne rejoue.' + start;
  }
  return 'Ce lien ne peut pas être ouvert.' + start;
}

// Starting afresh: the button, its key, or reloading the page, which after
// a link has opened starts from the first picture too.
const kRestartHint = 'Recommencez (bouton «\u00a0Recommencer\u00a0» ou touche Origine) ou ' +
                     'rechargez la page pour repartir du début.';

// Why no link can be made of this page.
export function linkRefused(code, maxSeconds) {
  return code === codes.link.TooManyTicks
    ? 'Cette page tourne depuis plus de ' + hours(maxSeconds) + '\u00a0: un lien ne rejoue pas ' +
      'autant d\u2019animation. ' + kRestartHint
    : 'Il s\u2019est passé trop de choses sur cette page pour qu\u2019un lien les ' +
      'contienne. ' + kRestartHint;
}

export const kLinkShown = 'Ce lien rouvre l\u2019animation dans l\u2019état où elle est\u00a0:';
export const kLinkCopied = 'Lien copié dans le presse-papiers. Il rouvre l\u2019animation ' +
                           'dans l\u2019état où elle est\u00a0:';
export const kLinkToCopy = 'Copiez ce lien (Ctrl+C, ou appui long puis Copier)\u00a0; il ' +
                           'rouvre l\u2019animation dans l\u2019état où elle est\u00a0:';

// The page's own keys and what they do, for the help panel; the keys the
// program takes are listed after them, with its targets' letters.
export const kPageKeys = [
  ['Espace', 'pause, reprise'],
  ['Flèche droite', 'un pas de l\u2019animation (maintenue\u00a0: pas à pas)'],
  ['L', 'ralenti (quatre fois moins vite), vitesse normale'],
  ['I', 'dire l\u2019état de l\u2019animation'],
  ['F1', 'cette aide'],
  ['Origine', 'recommencer depuis la première image'],
  ['Échap', 'fermer un panneau et revenir où l\u2019on était'],
  ['Tab', 'passer d\u2019une commande à l\u2019autre, puis aux cibles de l\u2019image'],
];
export const kTargetsIntro =
  'Chaque lettre agit comme un clic gauche sur sa cible, avec Maj comme un clic droit. ' +
  'Les cibles sont aussi des boutons, après les commandes\u00a0:';
export const kStateTitle = 'Ce que montre l\u2019image';
export const kKeysTitle = 'Le clavier';
export const kTargetsTitle = 'Les cibles de l\u2019image';
export const kColoursTitle = 'Les couleurs de l\u2019image';
export const kTargetsLabel = 'Cibles de l\u2019image';
export function helpTitle(program) {
  return 'Aide\u00a0: ' + program;
}
// A target's right-click button, after its own: its label and its name.
export function rightClickLabel(name) {
  return name + ', clic droit';
}
export const kRightClick = 'clic droit';

// What the live region says of the pace and of links.
export function paceSaid(paused, slow) {
  return (paused ? 'Animation en pause' : 'Animation en marche') +
         (slow ? ', au ralenti.' : '.');
}
export const kLinkPlayed = 'Le lien est ouvert.';
export const kRestarting = 'L\u2019animation recommence depuis sa première image.';
