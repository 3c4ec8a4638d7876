// ZENTAR's page in headless chromium: it starts to the main menu, takes the PC's keys, draws
// what the native program draws, keeps its save files across a reload and hands prints to the
// browser as downloads, all without an error on the browser's console.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { kNative, kSourceRoot, openBrowser, openPage, textScreen, waitForText } from './browser.mjs';

const kScripts = path.join(kSourceRoot, 'tests/web/scripts');
const kClock = '1990-06-21 12:00:00';
const kSaveDirectory = '/home/web_user/.local/share/zentar';

let session;
before(async () => {
  session = await openBrowser(kScripts);
});
after(async () => {
  await session?.close();
});

// A page in UTC, as the native runs below are, so that both read the same local time.
async function open(query) {
  const opened = await openPage(session, query);
  await opened.page.emulateTimezone('UTC');
  return opened;
}

function exitStatus(page, timeout = 60000) {
  return page.waitForFunction(() => Module.zentarPage.exitStatus !== null, { timeout, polling: 50 })
    .then(() => page.evaluate(() => Module.zentarPage.exitStatus));
}

test('the page starts to the main menu, and its keys open the Horizon', async () => {
  const { page, errors } = await open('?args=-s');
  await waitForText(page, 'Planetarium Simulator');
  assert.match(await textScreen(page), /1 - Horizon {11}2 - Zenith/);
  assert.equal(await page.title(), 'ZENTAR');
  await page.keyboard.press('1');
  await page.waitForFunction(() => document.title === 'ZENTAR - Horizon', { timeout: 20000 });
  // The Horizon is drawn on the canvas at the mode's own resolution, twice its size on the page.
  const canvas = await page.$eval('#screen', (screen) => ({
    width: screen.width, height: screen.height, shown: screen.getBoundingClientRect().width,
  }));
  assert.deepEqual(canvas, { width: 640, height: 480, shown: 1280 });
  await page.keyboard.press('Escape');
  await waitForText(page, 'Planetarium Simulator');
  assert.deepEqual(errors, []);
  await page.close();
});

// A point on the text screen's cell (column, row, from 1) in the page's coordinates.
async function cellOnPage(page, column, row) {
  const box = await page.$eval('#screen', (screen) => {
    const { left, top, width, height } = screen.getBoundingClientRect();
    return { left, top, width, height };
  });
  return { x: box.left + (column - 0.5) * box.width / 80, y: box.top + (row - 0.5) * box.height / 25 };
}

test('the mouse picks from the menu on the picture, not in the bars beside it', async () => {
  const { page, errors } = await open('?args=-s');
  // Wider than the picture at twice its size: black bars on either side.
  await page.setViewport({ width: 1600, height: 1000 });
  await waitForText(page, 'Planetarium Simulator');
  // Left and right buttons together leave the help pages for the menu.
  await page.keyboard.press('0');
  await waitForText(page, 'Mouse Button Notation');
  const middle = await cellOnPage(page, 40, 13);
  await page.mouse.move(middle.x, middle.y);
  await page.mouse.down({ button: 'left' });
  await page.mouse.down({ button: 'right' });
  await page.mouse.up({ button: 'right' });
  await page.mouse.up({ button: 'left' });
  await waitForText(page, 'Planetarium Simulator');
  // A click in the black bar left of the picture is no click on the screen.
  const horizon = await cellOnPage(page, 12, 9);
  const bar = await page.$eval('#screen', (screen) => screen.getBoundingClientRect().left);
  assert.ok(bar >= 100, `the picture starts ${bar} pixels from the left`);
  await page.mouse.click(bar / 2, horizon.y);
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(await page.title(), 'ZENTAR');
  await page.mouse.click(horizon.x, horizon.y);
  await page.waitForFunction(() => document.title === 'ZENTAR - Horizon', { timeout: 20000 });
  assert.deepEqual(errors, []);
  await page.close();
});

test('F11 makes the page fullscreen, the DOS shell key says there is no shell, Pause halts', async () => {
  const { page, errors } = await open('?args=-s');
  await waitForText(page, 'Planetarium Simulator');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'frame', { timeout: 5000 });
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  await page.keyboard.press('^');
  await page.waitForFunction(
    () => Module.zentarPage.notices.some((text) => text.startsWith('There is no DOS shell')),
    { timeout: 10000 });
  // The three-note signal that follows, through the browser's sound (the keys have started it).
  await page.waitForFunction(() => Module.zentarPage.tones >= 3, { timeout: 10000 });
  await waitForText(page, 'Planetarium Simulator');
  // Pause halts the program until the next key, which does nothing else.
  await page.keyboard.press('Pause');
  await page.keyboard.press('1');
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(await page.title(), 'ZENTAR');
  await page.keyboard.press('1');
  await page.waitForFunction(() => document.title === 'ZENTAR - Horizon', { timeout: 20000 });
  assert.deepEqual(errors, []);
  await page.close();
});

// The script natively, in script mode, in a directory of its own with the catalogues.
function runNatively(script, args, environment = {}) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'zentar-native-'));
  for (const file of ['starfile', 'cometfil']) {
    fs.copyFileSync(path.join(kSourceRoot, 'data', file), path.join(directory, file));
  }
  fs.copyFileSync(path.join(kScripts, script), path.join(directory, script));
  try {
    execFileSync(kNative, args, {
      cwd: directory, stdio: 'pipe',
      env: { PATH: process.env.PATH, HOME: directory, TZ: 'UTC', ZENTAR_VIDEO: 'headless',
             ZENTAR_SCRIPT: script, ZENTAR_CLOCK: kClock, ...environment },
    });
    assert.fail('the script should end the program with status 3');
  } catch (error) {
    assert.equal(error.status, 3, String(error.stderr));
  }
  return directory;
}

// Each script runs natively and in the page; the files it writes must be the same byte for byte
// (pictures written by the same PNG library from the same screen, or the same text screens).
const kSameAsNative = [
  { name: 'pictures (VGA)', script: 'pictures.zs', args: ['-s'], files: ['horizon.png', 'map.png'] },
  { name: 'pictures (EGA)', script: 'pictures.zs', args: ['-s', '-e'], files: ['horizon.png', 'map.png'] },
  { name: 'precise positions', script: 'positions.zs', args: ['-s'], files: ['positions.txt'],
    environment: { ZENTAR_EPHEMERIS: 'precise' } },
  // Lisbon keeps summer time in June: the zone and its rules come from the time zone database.
  { name: 'named time zone', script: 'place.zs', args: ['-s'],
    files: ['location.txt', 'positions.txt'], environment: { ZENTAR_PLACE: 'Lisbon' },
    shows: { 'location.txt': /Europe\/Lisbon  GMT\+0:00/, 'positions.txt': /DST/ } },
];

for (const { name, script, args, files, environment = {}, shows = {} } of kSameAsNative) {
  test(`a script gives the native program's ${name} in the page`, async () => {
    const native = runNatively(script, args, environment);
    const settings = { ZENTAR_CLOCK: kClock, ZENTAR_SCRIPT: script, ...environment };
    const query = '?args=' + args.join('+') + Object.entries(settings)
      .map(([variable, value]) => `&${variable}=${encodeURIComponent(value)}`).join('');
    const { page, errors } = await open(query);
    assert.equal(await exitStatus(page), 3);
    for (const file of files) {
      const inPage = Buffer.from(await page.evaluate(
        (written) => Array.from(Module.FS.readFile(written)), `/home/web_user/files/${file}`));
      const nativeFile = fs.readFileSync(path.join(native, file));
      assert.ok(inPage.equals(nativeFile), `${file} differs from the native program's`);
      if (shows[file]) assert.match(inPage.toString('utf8'), shows[file]);
    }
    assert.deepEqual(errors, []);
    fs.rmSync(native, { recursive: true, force: true });
    await page.close();
  });
}

// The page packs the time zone database: a place chosen by name in the Location menu keeps its
// zone's offset, here Kathmandu's 5 h 45 min, and the clock given is the local time there.
test('a place by name keeps its zone of the time zone database', async () => {
  const { page, errors } = await open('?args=-s&ZENTAR_CLOCK=' +
                                      encodeURIComponent('2026-01-15 18:00:00'));
  await waitForText(page, 'Planetarium Simulator');
  for (let item = 0; item < 4; ++item) await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Observers Longitude');
  await page.keyboard.type('kathmandu');
  await waitForText(page, 'Asia/Kathmandu');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Kathmandu, Nepal');
  await page.keyboard.press('Escape');
  await page.keyboard.press('9');
  await waitForText(page, 'Days since Jan 0 1980');
  const screen = await textScreen(page);
  // The local time given stands; its GMT is 5 h 45 min earlier (the clock runs meanwhile).
  assert.match(screen, /The following are for {3}01\/15\/2026 {3}18:0\d:\d\d/);
  assert.match(screen, /01\/15\/2026 {3}12:1\d:\d\d GMT/);
  await page.keyboard.press('Escape');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a Menu Save is in the browser\'s storage after a reload', async () => {
  const { page, errors } = await open('?args=-s');
  await waitForText(page, 'Planetarium Simulator');
  const stored = await page.evaluate(() => Module.zentarPage.stored);
  // The Location menu: a place; then Menu Save as "paris" with a comment.
  for (let tab = 0; tab < 4; ++tab) await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Observers Longitude');
  for (const entry of ['-2.5', '48.8']) {
    await page.keyboard.type(entry);
    await page.keyboard.press('Enter');
  }
  await page.keyboard.type('-1');
  await page.keyboard.press('Escape');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.keyboard.type('paris');
  await page.keyboard.press('Enter');
  await page.keyboard.type('Paris');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Menu Setup Saved to file');
  await page.waitForFunction((before) => Module.zentarPage.stored > before, { timeout: 10000 },
                             stored);
  await page.reload();
  await waitForText(page, 'Planetarium Simulator');
  const saved = await page.evaluate(
    (file) => new TextDecoder().decode(Module.FS.readFile(file)), `${kSaveDirectory}/paris.mnu`);
  assert.equal(saved.slice(0, 25), 'Paris\n1\n-2.500\n48.800\n-1\n');
  assert.deepEqual(errors, []);
  await page.close();
});

// A save file may name a zone the time zone database does not know: the date library throws,
// the program catches it (exceptions are caught in the page's zone code as natively) and keeps
// the file's whole-hour zone.
test('a saved zone the database lacks leaves the whole-hour zone, as natively', async () => {
  const { page, errors } = await open('?args=-s');
  await waitForText(page, 'Planetarium Simulator');
  const stored = await page.evaluate(() => Module.zentarPage.stored);
  await page.evaluate((file) => {
    const lines = ['my defaults', '4', '-2.500', '48.800', '-1', '90.000', '30.000', '1', '1', '1',
                   '0', '1.750', '3.100', '4.200', '1', '1', '1', '1', '1', '1', '1', '1', '1',
                   '1', '1', '5', '0', '0', '0', '6', '30', 'zone Nowhere/Atlantis', ''];
    Module.FS.writeFile(file, lines.join('\n'));
    Module.zentarPage.persist();
  }, `${kSaveDirectory}/zentar.mnu`);
  await page.waitForFunction((before) => Module.zentarPage.stored > before, { timeout: 10000 },
                             stored);
  await page.reload();
  await waitForText(page, 'Planetarium Simulator');
  for (let tab = 0; tab < 4; ++tab) await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Observers Time Zone :-1');
  // The next pages start without this file.
  const kept = await page.evaluate(() => Module.zentarPage.stored);
  await page.evaluate((file) => {
    Module.FS.unlink(file);
    Module.zentarPage.persist();
  }, `${kSaveDirectory}/zentar.mnu`);
  await page.waitForFunction((before) => Module.zentarPage.stored > before, { timeout: 10000 },
                             kept);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a print from the Horizon becomes a downloaded PDF', async () => {
  const { page, errors } = await open('?args=-s&ZENTAR_CLOCK=' + encodeURIComponent(kClock));
  await waitForText(page, 'Planetarium Simulator');
  await page.keyboard.press('1');
  await page.waitForFunction(() => document.title === 'ZENTAR - Horizon', { timeout: 20000 });
  await page.keyboard.press('l');
  await page.waitForFunction(() => Module.zentarPage.downloads.length > 0, { timeout: 60000 });
  const [download] = await page.evaluate(() => Module.zentarPage.downloads);
  assert.equal(download.name, 'zentar-print-001.pdf');
  const file = path.join(session.downloads, download.name);
  for (let tries = 0; tries < 100 && !fs.existsSync(file); ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const pdf = fs.readFileSync(file);
  assert.equal(pdf.length, download.size);
  assert.equal(pdf.subarray(0, 8).toString('latin1'), '%PDF-1.4');
  // The cross-reference table is where the trailer says, and names the page's objects.
  const text = pdf.toString('latin1');
  const table = Number(/startxref\n(\d+)\n%%EOF\n$/.exec(text)[1]);
  assert.equal(text.slice(table, table + 5), 'xref\n');
  assert.match(text, /\/Type \/Pages \/Kids \[ 3 0 R \] \/Count 1/);
  assert.deepEqual(errors, []);
  await page.close();
});
