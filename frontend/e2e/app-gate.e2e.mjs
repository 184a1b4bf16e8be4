// With an access key demanded by the sidecar, the first call opens the gate; the typed key is stored,
// the page reloads, and every call then carries it.
// The page comes from the other allowed origin, as in the desktop window, so the key header is asked
// for in every pre-flight.
import { check, newPage, runScript, screenshot, servePage, startSidecar } from './app-harness.mjs';

const KEY = 'gate-key-7f3a';

await runScript('app-gate', async ({ browser, defer }) => {
  const sidecar = await startSidecar({ env: { VARNOK_ACCESS_KEY: KEY } });
  defer(() => sidecar.stop());
  const site = await servePage();
  defer(() => site.close());
  const { page, problems } = await newPage(browser);
  const keys = [];
  page.on('request', (request) => {
    if (request.url().includes('/api/')) keys.push(request.headers()['x-varnok-key'] ?? null);
  });

  await page.goto(site.url);
  const field = page.getByPlaceholder('Access key');
  await field.waitFor();
  check(await page.getByText('This instance is private.').isVisible(), 'gate line shown');
  check((await page.locator('.app-header').count()) === 0, 'gate hides the header');
  check(await field.evaluate((el) => el === document.activeElement), 'key field has the focus');
  await screenshot(page, 'gate');

  await field.fill('wrong-key');
  await Promise.all([page.waitForEvent('load'), page.getByRole('button', { name: 'Enter' }).click()]);
  await field.waitFor();
  check(keys.includes('wrong-key'), 'the wrong key was sent after the reload');

  await field.fill(KEY);
  await Promise.all([page.waitForEvent('load'), page.getByRole('button', { name: 'Enter' }).click()]);
  await page.locator('.scenario-card').first().waitFor();
  check(keys.at(-1) === KEY, `the scenario call carries the key (saw ${keys.at(-1)})`);
  check(
    (await page.evaluate(() => localStorage.getItem('varnok.accessKey'))) === KEY,
    'the key is stored as typed',
  );
  await screenshot(page, 'gate-passed');
  check(problems.length === 0, problems.join('\n'));
});
