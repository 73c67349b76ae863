// The cross-build scenario: tests/web/session.script run by the desktop's
// headless mode and by the browser build's scripted mode (fixed seed and
// time step), and the fields where their dumps part (dump_compare.mjs).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { repo } from './browser.mjs';
import { parseDump, compareDumps } from './dump_compare.mjs';

const desktopGame = process.env.VK_DESKTOP_GAME || path.join(repo, 'build/release/vurmakline');
export const scriptFile = path.join(repo, 'tests/web/session.script');
export const SESSION = { width: 480, height: 800, seed: 7, dt: 1 / 60, lang: 'English', network: false };
// The page running the script itself, for a server with tests/web as its extra folder.
export const SESSION_PAGE = '?no-worker&script=extra/session.script&width=480&height=800&seed=7&lang=English&network=off';
export const sessionText = () => readFileSync(scriptFile, 'utf8');

// `file`: another script, played as the session is.
export function desktopDumps(lang = SESSION.lang, file = scriptFile) {
  assert.ok(existsSync(desktopGame), `no desktop game at ${desktopGame}: build the release preset`);
  return execFileSync(desktopGame, ['--headless', '--screen', `${SESSION.width}x${SESSION.height}`, '--seed', String(SESSION.seed),
    '--dt', String(SESSION.dt), '--lang', lang, '--network', 'off', '--script', file], { encoding: 'utf8', maxBuffer: 256 << 20 });
}

export const dumpLines = (text) => text.trim().split('\n');

// Every difference of the browser's dumps from the desktop's beyond the
// tolerances, as "dump N: path: desktop vs browser".
export function sessionFaults(desktopText, browserText) {
  assert.ok(!browserText.startsWith('error:'), browserText);
  const desktop = dumpLines(desktopText), browser = dumpLines(browserText);
  assert.equal(browser.length, desktop.length, 'as many dumps');
  const faults = [];
  desktop.forEach((line, i) => {
    for (const d of compareDumps(parseDump(line), parseDump(browser[i]))) faults.push(`dump ${i}: ${d}`);
  });
  return faults;
}
