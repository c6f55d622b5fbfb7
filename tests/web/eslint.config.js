// The lint of every hand-written script of the web version: the page (web/page), the host code
// built into sparklehome.js (web/host), the site builder, and the browser tests and benches.
// ./check runs it from the project's root: scripts/lint-web.sh.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const js = require('@eslint/js');
const globals = require('globals');

// The game's exported functions, which the code built into its script calls bare (_sparkle_web_…),
// as web/CONTRACT.md lists them: a hook missing from the index is an undefined name here too.
const gameFunctions = Object.fromEntries(
  [...fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'CONTRACT.md'), 'utf8')
    .matchAll(/^\| `(\w+)` \| function \|/gm)].map((m) => ['_' + m[1], 'readonly']));

// What emscripten gives the code it builds in: the module object, its file system and the
// helpers its --pre-js and --js-library files are written against.
const emscripten = {
  Module: 'writable',
  FS: 'readonly',
  IDBFS: 'readonly',
  ENV: 'readonly',
  mergeInto: 'readonly',
  LibraryManager: 'readonly',
  UTF8ToString: 'readonly',
  stringToUTF8: 'readonly',
  lengthBytesUTF8: 'readonly',
  HEAPU8: 'readonly',
  addRunDependency: 'readonly',
  removeRunDependency: 'readonly',
  callMain: 'readonly',
  ccall: 'readonly',
  out: 'readonly',
  err: 'readonly',
  ...gameFunctions,
};

// One dialect everywhere: block-scoped names, strict code.
const dialect = {
  'no-var': 'error',
  'prefer-const': 'error',
  'no-undef': 'error',
  'no-unused-vars': ['error', { args: 'none', caughtErrors: 'none' }],
  eqeqeq: ['error', 'always', { null: 'ignore' }],
  'no-empty': ['error', { allowEmptyCatch: true }],
};

module.exports = [
  // pixel_ratio.js is emscripten's library dialect ({{{ }}} macros its build expands): the web
  // build checks it.
  { ignores: ['**/node_modules/**', '**/build*/**', 'web/host/pixel_ratio.js'] },
  js.configs.recommended,
  {
    files: ['web/page/**/*.js'],
    // The page makes window.Module, the game's object, before it loads the game.
    languageOptions: { ecmaVersion: 2020, sourceType: 'script', globals: { ...globals.browser, Module: 'writable' } },
    rules: dialect,
  },
  {
    files: ['web/page/sw.js'],
    languageOptions: { globals: { ...globals.serviceworker } },
  },
  {
    // Built into sparklehome.js: bookworm's emscripten (3.1.6) takes them as they are.
    files: ['web/host/**/*.js'],
    languageOptions: { ecmaVersion: 2020, sourceType: 'script', globals: { ...globals.browser, ...emscripten } },
    rules: dialect,
  },
  {
    files: ['web/*.js', 'tests/web/**/*.js', 'bench/web/**/*.js'],
    // The tests hand functions to the page (page.evaluate), which run there: browser names too.
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'commonjs',
      globals: { ...globals.node, ...globals.browser, Module: 'readonly' },
    },
    rules: dialect,
  },
];
