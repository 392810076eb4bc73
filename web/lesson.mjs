// Writes the site's index, the teacher's page, with its pictures:
//   node lesson.mjs SITE_DIR RUNNER_DIR LESSON_DIR
// SITE_DIR gets index.html and, for each scenario of LESSON_DIR
// (PROGRAM_NAME.scenario), lecon-PROGRAM_NAME.png. Each moment's link and
// picture come from its one scenario file, both through the native runner
// of RUNNER_DIR (PROGRAM-runner): the link's fragment as the runner writes
// it (--print-link, the page's own encoding), the picture as the runner
// plays the file. A page opening the link replays the same commands, so it
// shows the same picture. The page registers the site's service worker, as
// the programs' pages do, so that it opens offline too.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [siteDir, runnerDir, lessonDir] = process.argv.slice(2);
if (!lessonDir) {
  console.error('usage: node lesson.mjs SITE_DIR RUNNER_DIR LESSON_DIR');
  process.exit(2);
}

// Each program: what it shows, how it is used, and its moments, in the
// order of a lesson. A moment is a scenario of LESSON_DIR by name, with what
// to observe there.
const kPrograms = [
  {
    program: 'moteur',
    name: 'Moteur synchrone',
    shows: 'Trois bobines alimentées en triphasé créent un champ tournant ; le rotor, un ' +
           'aimant, est entraîné par ce champ. Un frein lui oppose un couple résistant, et le ' +
           'graphique trace le couple utile (Tu) en fonction de la vitesse du rotor.',
    clicks: [
      ['ALIM', 'met sous tension et augmente la fréquence d’un cran (clic droit : la diminue, ' +
               'puis met hors tension)'],
      ['une bobine', 'affiche (efface) le champ qu’elle crée'],
      ['le rotor', 'affiche (efface) le champ tournant résultant et les forces sur le rotor'],
      ['Frein', 'augmente (diminue) le couple résistant d’une demi-unité'],
      ['R à Z', 'efface le graphique'],
    ],
    letters: [['A', 'ALIM'], ['G, H, B', 'bobine de gauche, du haut, du bas'], ['R', 'rotor'],
              ['F', 'frein'], ['Z', 'remise à zéro du graphique']],
    moments: [
      ['moteur_accrochage', 'L’accrochage',
       'Sous tension au premier cran, avec un petit couple de frein : parti de l’arrêt, le ' +
       'rotor oscille autour du champ tournant. Observer les oscillations qui s’amortissent et, ' +
       'sur le graphique, la spirale qui se resserre sur la vitesse du champ : le rotor ' +
       's’accroche et tourne au synchronisme.'],
      ['moteur_suit', 'Sept crans : le rotor suit',
       'Démarré d’un coup à sept crans de fréquence, le rotor parvient encore à s’accrocher et ' +
       'tourne avec le champ ; sur le graphique, le point oscille autour de la vitesse du champ.'],
      ['moteur_ne_suit_pas', 'Huit crans : le rotor ne suit plus',
       'Un cran de plus : le champ tourne trop vite pour que le rotor, parti de l’arrêt, ' +
       's’accroche. Il ne fait qu’osciller sur place et le point du graphique tourne autour de ' +
       'la vitesse nulle : un moteur synchrone ne démarre pas seul à fréquence élevée.'],
      ['moteur_frein_tenu', 'Le frein tenu',
       'Accroché au premier cran, le moteur reçoit un couple de frein de 22 unités : il reste ' +
       'au synchronisme, le rotor plus en retard sur le champ, et son point se place sur la ' +
       'ligne du frein, à la même vitesse qu’à vide.'],
      ['moteur_decrochage', 'Le décrochage',
       'Le même moteur, le frein porté d’un coup à 30 unités : le couple demandé dépasse le ' +
       'couple maximal, le rotor prend du retard sur le champ, décroche et s’arrête.'],
      ['moteur_couple_vitesse', 'La caractéristique couple–vitesse',
       'Au synchronisme, le frein augmente de 2 unités toutes les deux secondes : le point ' +
       'monte sur une verticale, à la vitesse du champ, jusqu’au couple maximal, puis le ' +
       'rotor décroche et le point retombe vers la vitesse nulle. La vitesse d’un moteur ' +
       'synchrone ne dépend pas de sa charge.'],
    ],
  },
  {
    program: 'generatrice',
    name: 'Génératrice synchrone',
    shows: 'Une roue d’entraînement fait tourner le rotor, un aimant ; son champ, qui tourne ' +
           'avec lui, induit dans les trois bobines trois forces électromotrices, que les ' +
           'voltmètres tracent sur le graphique (E) en fonction du temps.',
    clicks: [
      ['la roue', 'accélère (ralentit) le rotor d’un cran'],
      ['un voltmètre', 'trace (efface) la f.é.m. de sa bobine'],
      ['l’aimant', 'affiche (efface) son champ'],
    ],
    letters: [['E', 'roue d’entraînement'], ['G, H, D', 'voltmètre de gauche, du haut, de droite'],
              ['R', 'aimant']],
    moments: [
      ['generatrice_fem', 'Les trois f.é.m.',
       'Les trois voltmètres tracés, la roue à quatre crans : trois sinusoïdes de même ' +
       'amplitude, décalées d’un tiers de période (120°) l’une de l’autre, un système ' +
       'triphasé.'],
      ['generatrice_vitesses', 'La vitesse de la roue',
       'La f.é.m. d’une bobine à trois crans de la roue, puis à six : plus le rotor tourne ' +
       'vite, plus la f.é.m. est grande et plus sa période est courte ; amplitude et ' +
       'fréquence sont proportionnelles à la vitesse.'],
      ['generatrice_champ', 'Le champ du rotor',
       'L’aimant montré par son champ radial pendant qu’il tourne : le champ balaie tour à ' +
       'tour les trois bobines, d’où les trois f.é.m. décalées.'],
    ],
  },
];

// The scenarios of the folder and those of the table are the same.
const files = fs.readdirSync(lessonDir).filter((n) => n.endsWith('.scenario'))
  .map((n) => n.slice(0, -'.scenario'.length)).sort();
const named = kPrograms.flatMap((p) => p.moments.map((m) => m[0])).sort();
if (JSON.stringify(files) !== JSON.stringify(named))
  throw new Error(`${lessonDir} holds ${files.join(', ')}; the lesson names ${named.join(', ')}`);
for (const p of kPrograms)
  for (const [name] of p.moments)
    if (!name.startsWith(p.program + '_')) throw new Error(`${name} is not a scenario of ${p.program}`);

const escape = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
  .replace(/"/g, '&quot;');

// Written beside, then renamed, as the other pages are.
function write(file, data) {
  const tmp = file + '.' + process.pid + '.tmp';
  fs.writeFileSync(tmp, data);
  fs.renameSync(tmp, file);
}

// The moment's link fragment and its picture, from the runner.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-lesson-'));
function moment(program, name) {
  const runner = path.join(runnerDir, program + '-runner');
  const scenario = path.join(path.resolve(lessonDir), name + '.scenario');
  const fragment = execFileSync(runner, ['--print-link', scenario], { encoding: 'utf8' }).trim();
  execFileSync(runner, [scenario, '-e', 'snapshot picture.png'], { cwd: work });
  const picture = 'lecon-' + name + '.png';
  const png = fs.readFileSync(path.join(work, 'picture.png'));
  write(path.join(siteDir, picture), png);
  // Its size, from the PNG's header, for the page's layout before it loads.
  return { href: `${program}.html#${fragment}`, picture, width: png.readUInt32BE(16),
           height: png.readUInt32BE(20) };
}

function programSection(p) {
  const figures = p.moments.map(([name, title, observe]) => {
    const m = moment(p.program, name);
    return `<li class="moment">
<a class="picture" href="${escape(m.href)}" tabindex="-1" aria-hidden="true"><img src="${m.picture}" width="${m.width}" height="${m.height}" alt=""></a>
<h4><a href="${escape(m.href)}">${escape(title)}</a></h4>
<p>${escape(observe)}</p>
</li>`;
  }).join('\n');
  const rows = (list) => list.map(([what, does]) =>
    `<tr><th scope="row">${escape(what)}</th><td>${escape(does)}</td></tr>`).join('\n');
  return `<section aria-labelledby="${p.program}">
<h2 id="${p.program}">${escape(p.name)}</h2>
<p>${escape(p.shows)} <a class="open" href="${p.program}.html">Ouvrir l’animation</a></p>
<div class="keys">
<table><caption>Clic gauche (clic droit) sur…</caption>
${rows(p.clicks)}
</table>
<table><caption>Au clavier, la lettre d’une cible vaut un clic gauche, Maj et la lettre un clic droit</caption>
${rows(p.letters)}
</table>
</div>
<h3 class="moments">Les moments de la leçon</h3>
<ol class="moments">
${figures}
</ol>
</section>`;
}

let sections;
try {
  sections = kPrograms.map(programSection).join('\n');
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}

write(path.join(siteDir, 'index.html'), `<!DOCTYPE html>
<html lang="fr">
<head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Machines synchrones : la leçon</title>
<style>
  body { font: 17px/1.5 system-ui, sans-serif; margin: 0 auto; padding: 1em 1.5em 3em;
    max-width: 72em; background: #fafafa; color: #1a1a1a; }
  a { color: #0645ad; }
  a:focus-visible { outline: 3px solid #0645ad; outline-offset: 2px; }
  h1 { margin: 0.3em 0; }
  h2 { margin: 1.6em 0 0.3em; border-bottom: 2px solid #ccc; }
  .open { white-space: nowrap; }
  .keys { display: flex; flex-wrap: wrap; gap: 0 2em; }
  table { border-collapse: collapse; margin: 0.6em 0; }
  caption { text-align: left; font-weight: 600; padding-bottom: 0.2em; }
  th, td { text-align: left; vertical-align: top; padding: 0.1em 0.8em 0.1em 0; }
  th { white-space: nowrap; }
  ol.moments { list-style: none; padding: 0; display: grid; gap: 1.2em 1.5em;
    grid-template-columns: repeat(auto-fill, minmax(min(100%, 22em), 1fr)); }
  .moment h4 { margin: 0.3em 0 0.2em; font-size: 1.1em; }
  .moment p { margin: 0; }
  .moment img { display: block; width: 100%; height: auto; border: 1px solid #999; }
  @media print {
    @page { margin: 12mm; }
    body { font-size: 10.5pt; max-width: none; padding: 0; background: #fff; color: #000; }
    a { color: inherit; text-decoration: none; }
    .open { display: none; }
    h2 { break-before: page; break-after: avoid; }
    h3.moments { break-after: avoid; }
    section:first-of-type h2 { break-before: auto; }
    ol.moments { grid-template-columns: 1fr 1fr; gap: 0.8em 1.2em; }
    .moment { break-inside: avoid; }
    .moment img { image-rendering: pixelated; }
  }
</style></head>
<body>
<main>
<h1>Machines synchrones</h1>
<p>Deux animations pour la classe : le moteur synchrone et la génératrice synchrone. Chaque
programme s’utilise à la souris (ou au doigt : un appui long vaut un clic droit) et au clavier.
Chaque moment de la leçon ouvre l’animation en pause sur son image : Espace (ou le bouton
« Pause ») la lance. Les deux animations, et cette page, restent utilisables sans réseau une fois
ouvertes.</p>
<table><caption>Dans les deux programmes</caption>
<tr><th scope="row">Espace</th><td>pause, reprise</td></tr>
<tr><th scope="row">Flèche droite</th><td>un pas de l’animation</td></tr>
<tr><th scope="row">L</th><td>ralenti, quatre fois moins vite</td></tr>
<tr><th scope="row">I</th><td>dire l’état de l’animation (pour un lecteur d’écran)</td></tr>
<tr><th scope="row">F1</th><td>l’aide : les touches, les cibles et les couleurs</td></tr>
<tr><th scope="row">Origine</th><td>recommencer depuis la première image</td></tr>
</table>
${sections}
</main>
<script>
// The site kept for use offline from this page too, as the programs' pages
// keep it: the same worker, once the page has loaded.
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol))
  addEventListener('load', function () { navigator.serviceWorker.register('sw.js').catch(function () {}); });
</script>
</body></html>
`);
