// The page's figures, in headless chromium on this machine: the bytes a visit transfers (and
// what gzip would make of them), the time from navigation to the main menu, a Horizon pass in
// the page against the native program's, and the tab's CPU while the main menu waits.
// Run by `make bench-web` (after make web and make build).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { kNative, kPage, kSourceRoot, openBrowser, openPage, waitForText } from '../tests/web/browser.mjs';

const kRuns = 5;
const kPasses = 1000;
const kClock = '1990-06-21 22:00:00';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kilobytes = (bytes) => (bytes / 1024).toFixed(0) + ' KiB';

// A script that opens the Horizon and lets `passes` more passes run: each draws the whole sky.
function horizonScript(passes) {
  return `type "1"\npass ${passes + 1}\n`;
}

const scripts = fs.mkdtempSync(path.join(os.tmpdir(), 'zentar-bench-'));
for (const passes of [0, kPasses]) {
  fs.writeFileSync(path.join(scripts, `horizon${passes}.zs`), horizonScript(passes));
}

function nativeSeconds(passes) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'zentar-native-'));
  for (const file of ['starfile', 'cometfil']) {
    fs.copyFileSync(path.join(kSourceRoot, 'data', file), path.join(directory, file));
  }
  fs.copyFileSync(path.join(scripts, `horizon${passes}.zs`), path.join(directory, 's.zs'));
  const start = process.hrtime.bigint();
  try {
    execFileSync(kNative, ['-s'], {
      cwd: directory, stdio: 'pipe',
      env: { PATH: process.env.PATH, HOME: directory, TZ: 'UTC', ZENTAR_VIDEO: 'headless',
             ZENTAR_SCRIPT: 's.zs', ZENTAR_CLOCK: kClock },
    });
  } catch (error) {
    if (error.status !== 3) throw error;
  }
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  fs.rmSync(directory, { recursive: true, force: true });
  return seconds;
}

const session = await openBrowser(scripts);
try {
  // Bytes: one visit to the main menu, as the server counts them.
  const files = fs.readdirSync(kPage).filter((name) => fs.statSync(path.join(kPage, name)).isFile());
  let gzipped = 0;
  for (const name of files) gzipped += zlib.gzipSync(fs.readFileSync(path.join(kPage, name)), { level: 9 }).length;

  // From navigation: the program's start (the page, the program and its catalogues loaded), its
  // first picture, and the main menu, which follows the title screen's own pauses of a second.
  const startTimes = [];
  const pictureTimes = [];
  const menuTimes = [];
  let sent = 0;
  for (let run = 0; run < kRuns; ++run) {
    const before = session.sent();
    const { page } = await openPage(session, '?args=-s');
    await waitForText(page, 'Planetarium Simulator', 30000);
    menuTimes.push(await page.evaluate(() => performance.now()));
    startTimes.push(await page.evaluate(() => Module.zentarPage.startedAt));
    pictureTimes.push(await page.evaluate(() => Module.zentarPage.firstPictureAt));
    sent = session.sent() - before;
    await page.close();
  }

  // The tab's CPU while the menu waits: its main thread's task time over five seconds.
  const { page } = await openPage(session, '?args=-s');
  await waitForText(page, 'Planetarium Simulator', 30000);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const busyBefore = await taskTime();
  const idleSeconds = 5;
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  const idleCpu = (await taskTime() - busyBefore) / idleSeconds;
  await page.close();

  // A Horizon pass: the script with kPasses passes less the one without, in the page and natively.
  const pageSeconds = async (passes) => {
    const query = `?args=-s&ZENTAR_CLOCK=${encodeURIComponent(kClock)}&ZENTAR_SCRIPT=horizon${passes}.zs`;
    const { page: tab } = await openPage(session, query);
    await tab.emulateTimezone('UTC');
    await tab.waitForFunction(() => Module.zentarPage.exitStatus !== null, { timeout: 120000, polling: 20 });
    const seconds = await tab.evaluate(() => (performance.now() - Module.zentarPage.startedAt) / 1000);
    await tab.close();
    return seconds;
  };
  const inPage = [];
  const native = [];
  for (let run = 0; run < kRuns; ++run) {
    inPage.push((await pageSeconds(kPasses) - await pageSeconds(0)) / kPasses);
    native.push((nativeSeconds(kPasses) - nativeSeconds(0)) / kPasses);
  }
  const pagePass = median(inPage) * 1000;
  const nativePass = median(native) * 1000;

  console.log('ZENTAR web page, headless chromium, this machine');
  console.log(`bytes transferred to the main menu: ${kilobytes(sent)} (${sent} bytes; goal at most 3 MB)`);
  console.log(`  the page's files gzipped (level 9): ${kilobytes(gzipped)}`);
  console.log(`navigation to the program's start: median ${median(startTimes).toFixed(0)} ms, ` +
              `to its first picture: ${median(pictureTimes).toFixed(0)} ms`);
  console.log(`navigation to the main menu: median ${median(menuTimes).toFixed(0)} ms of ${kRuns} ` +
              `(min ${Math.min(...menuTimes).toFixed(0)}, max ${Math.max(...menuTimes).toFixed(0)}; goal 1500 ms)`);
  console.log(`a Horizon pass: page ${pagePass.toFixed(1)} ms, native ${nativePass.toFixed(1)} ms, ` +
              `ratio ${(pagePass / nativePass).toFixed(2)} (goal at most 3)`);
  console.log(`tab CPU while the main menu waits: ${(idleCpu * 100).toFixed(2)} % of one core (goal about 0)`);
} finally {
  await session.close();
  fs.rmSync(scripts, { recursive: true, force: true });
}
