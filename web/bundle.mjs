// Joins the page's ES modules (web/page/) into one classic script, as the
// site's pf.js and the single files inline it: each module's text in the
// order ES modules are evaluated (its imports first, depth first), with
// its import statements, its "export" keywords and its comment lines taken
// out (the sources hold no text over several lines), all in one function
// scope. The modules' top-level names must then be unique, and
// every name imported must be exported by its module: both are checked.
import fs from 'node:fs';
import path from 'node:path';

const kImport = /^import\s+(?:\{([^}]*)\}\s+from\s+)?'\.\/([\w-]+\.mjs)';\n/gm;
const kDeclaration = /^(?:export\s+)?(?:async\s+)?(?:function\*?|const|let|class)\s+(\w+)/gm;
const kExport = /^export\s+(?:async\s+)?(?:function\*?|const|let|class)\s+(\w+)/gm;

function load(dir, name, modules) {
  if (modules.has(name)) return;
  const file = path.join(dir, name);
  const text = fs.readFileSync(file, 'utf8');
  const module = { name, text, imports: [], exports: new Set() };
  modules.set(name, module); // before its imports: a cycle ends here
  for (const m of text.matchAll(kExport)) module.exports.add(m[1]);
  for (const m of text.matchAll(kImport)) {
    const names = (m[1] || '').split(',').map((s) => s.trim()).filter(Boolean);
    module.imports.push({ from: m[2], names });
  }
  module.deps = module.imports.map((i) => i.from);
  return module;
}

// The modules reached from `entry`, in evaluation order.
function ordered(dir, entry) {
  const modules = new Map(), order = [];
  const visit = (name) => {
    if (modules.has(name)) return;
    const module = load(dir, name, modules);
    for (const d of module.deps) visit(d);
    order.push(module);
  };
  visit(entry);
  for (const module of order)
    for (const i of module.imports)
      for (const n of i.names)
        if (!modules.get(i.from).exports.has(n))
          throw new Error(`${module.name}: ${i.from} exports no ${n}`);
  return order;
}

// The script text of `entry` and what it imports, in DIR.
export function bundle(dir, entry) {
  const order = ordered(dir, entry);
  const seen = new Map();
  let out = '';
  for (const module of order) {
    for (const m of module.text.matchAll(kDeclaration)) {
      if (seen.has(m[1]))
        throw new Error(`${module.name} and ${seen.get(m[1])} both declare ${m[1]}`);
      seen.set(m[1], module.name);
    }
    const body = module.text.replace(kImport, '').replace(/^export\s+/gm, '')
      .replace(/^[ \t]*\/\/.*\n/gm, '').replace(/^[ \t]*\n/gm, '');
    if (/^\s*(import|export)\b/m.test(body))
      throw new Error(`${module.name}: an import or export this bundler does not take`);
    out += body;
  }
  if (out.includes('</script')) throw new Error(`${entry} cannot be inlined as it is`);
  return out;
}
