// Files the page gives the user: a picture, a clip.
import { testMode, downloaded } from './testmode.mjs';

// "moteur_2026-12-25_14-05-09.png": the program, the date and the time.
export function fileName(extension) {
  const d = new Date();
  const two = function (n) { return String(n).padStart(2, '0'); };
  const program = (window.PF_MODULE && window.PF_MODULE.name) || 'animation';
  return program + '_' + d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) +
         '_' + two(d.getHours()) + '-' + two(d.getMinutes()) + '-' + two(d.getSeconds()) +
         '.' + extension;
}

export function download(blob, name) {
  if (testMode) downloaded(blob, name);
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  a.hidden = true;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
}
