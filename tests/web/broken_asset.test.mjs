// A picture that cannot be built stops the game with a message naming its
// file, whether the frame on the screen asks for it or only the check of
// the rest behind the first frame meets it. The art is spoilt in the page's
// own file system and the game laid out again by a turn of the phone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phoneContext, firstFrame, sharedBrowser } from './browser.mjs';

const shared = sharedBrowser(before, after);

const cases = [
  { name: 'picture of the menu on the screen', file: 'menu_background.svg', shownAgain: false },
  { name: 'picture the menu does not show', file: 'explosion_07.svg', shownAgain: true },
];

for (const c of cases)
  test(`a broken ${c.name} stops the game and names its file`, async () => {
    const context = await phoneContext(shared.browser);
    const page = await context.newPage();
    const messages = [];
    page.on('console', (m) => messages.push(m.text()));
    await page.goto(`${shared.server.url}?no-worker`);
    await firstFrame(page);
    // Spoilt once every picture of the start is checked and rasterised
    // (the rest of the art, which comes behind the first frame, would write
    // it anew).
    await page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts);
    await page.evaluate((file) => Module.FS.writeFile(`/assets/art/${file}`, 'no picture at all'), c.file);
    await page.setViewportSize({ width: 915, height: 412 });
    await page.waitForFunction(() => document.body.dataset.failed === 'asset', null, { timeout: 15000 });
    const state = await page.evaluate(() => ({ ...vkWeb.state }));
    assert.equal(state.quit, true);
    // Met behind the new layout's first frame, or before it.
    assert.equal(state.layouts, 2);
    assert.equal(state.shown === state.layouts, c.shownAgain, `layout ${state.layouts} shown: ${state.shown}`);
    const said = messages.filter((m) => m.includes('missing or broken asset'));
    assert.equal(said.length, 1, messages.join('\n'));
    assert.match(said[0], new RegExp(`/assets/art/${c.file.replace('.', '\\.')} is not an SVG document`));
    // Nothing moves once the game has stopped.
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => vkWeb.state.frames), state.frames);
    await context.close();
  });
