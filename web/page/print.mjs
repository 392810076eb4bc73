// The printed page: above the picture, the program's name (in the page)
// and the date and time of printing, filled in as printing starts.
const printDate = document.getElementById('pf-print-date');

function stampDate() {
  printDate.textContent = new Date().toLocaleString('fr-FR', { dateStyle: 'long', timeStyle: 'short' });
}
window.addEventListener('beforeprint', stampDate);
stampDate();
