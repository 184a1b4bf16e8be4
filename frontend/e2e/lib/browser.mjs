// Shared Chromium launcher for the interface's browser scripts: Debian's Chromium driven by
// playwright-core, headless, without network side-traffic. Playwright gives every launch a fresh,
// temporary profile directory (its own --user-data-dir), removed again when the browser closes.
import { chromium } from 'playwright-core';

export const CHROMIUM_PATH = process.env.CHROMIUM_PATH ?? '/usr/bin/chromium';

export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/** Launches the browser; `options` are passed on to playwright's launch (extra `args` are appended). */
export async function launchBrowser(options = {}) {
  const { args = [], ...rest } = options;
  return chromium.launch({
    executablePath: CHROMIUM_PATH,
    headless: true,
    args: [...CHROMIUM_ARGS, ...args],
    ...rest,
  });
}
