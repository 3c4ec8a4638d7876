// Starts Debian's chromium, headless, for the page's tests and benchmark, and serves the page.
// The browser is the one on PATH, or ZENTAR_CHROMIUM; none is downloaded.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kSourceRoot = path.resolve(here, '../..');
export const kPage = path.resolve(kSourceRoot, process.env.ZENTAR_WEB_PAGE || 'build-web');
export const kNative = path.resolve(kSourceRoot, process.env.ZENTAR_NATIVE_BUILD || 'build',
                                    'shell/zentar');

function chromiumPath() {
  if (process.env.ZENTAR_CHROMIUM) return process.env.ZENTAR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH: the next name
    }
  }
  throw new Error('no chromium on PATH (set ZENTAR_CHROMIUM to the browser to use)');
}

// A headless chromium with an empty profile of its own, and the page served beside `extra` (a
// folder of scripts). Returns { browser, url, sent(), downloads, close() }.
export async function openBrowser(extra = null) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zentar-chromium-'));
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'zentar-downloads-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox cannot run as root; users who are not root keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
  });
  const site = await serve(kPage, 0, extra);
  return {
    browser, url: site.url, sent: site.sent, downloads,
    async close() {
      await browser.close();
      site.server.close();
      fs.rmSync(profile, { recursive: true, force: true });
      fs.rmSync(downloads, { recursive: true, force: true });
    },
  };
}

// A new tab on the page at `query` (the address's arguments), its console errors collected.
export async function openPage(session, query = '') {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 1280, height: 1000 });
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {
    behavior: 'allow', downloadPath: session.downloads, eventsEnabled: true,
  });
  await page.goto(session.url + query);
  return { page, errors };
}

// The text screen as 25 lines.
export async function textScreen(page) {
  return page.evaluate(() => Module.UTF8ToString(Module._zentar_text_screen()));
}

// Waits until the text screen shows `text`.
export async function waitForText(page, text, timeout = 20000) {
  await page.waitForFunction(
    (wanted) => typeof Module !== 'undefined' && Module.zentarPage.startedAt !== null &&
                Module.UTF8ToString(Module._zentar_text_screen()).includes(wanted),
    { timeout, polling: 50 }, text);
}
