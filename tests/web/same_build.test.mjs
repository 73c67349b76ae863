// The same sources build the same site, byte for byte: the web preset built
// again in a second folder (its link, its package and its page made anew
// every time; its compiled objects kept from the last run) gives the files
// of build/web/site. Otherwise every build would be a new one to a player's
// service worker, which would fetch the whole game again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, site } from './browser.mjs';

const twin = path.join(repo, 'build/web-twin');

// Every file under `root` by its path, with its bytes' digest.
function files(root) {
  const out = {};
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else out[path.relative(root, full)] = createHash('sha256').update(readFileSync(full)).digest('hex');
    }
  };
  walk(root);
  return out;
}

test('the web preset built twice, in two folders, writes the same site', { timeout: 600000 }, () => {
  assert.ok(existsSync(path.join(site, 'sw.js')), `no site at ${site}: bash scripts/web.sh --build-only`);
  rmSync(path.join(twin, 'site'), { recursive: true, force: true });
  rmSync(path.join(twin, 'staged-assets'), { recursive: true, force: true });
  const run = (args) => execFileSync('cmake', args, { cwd: repo, stdio: ['ignore', 'ignore', 'inherit'],
                                                       env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  run(['--preset', 'web', '-B', twin]);
  run(['--build', twin, `-j${Math.min(8, os.availableParallelism())}`]);
  const first = files(site), again = files(path.join(twin, 'site'));
  assert.deepEqual(Object.keys(again).sort(), Object.keys(first).sort(), 'the same files');
  const differ = Object.keys(first).filter((name) => first[name] !== again[name]);
  assert.deepEqual(differ, [], 'files whose bytes differ between the two builds');
});
