// A judgement that fails (502 from the sidecar) leaves the briefing as it was: the error is shown, the
// order text and the running clock stay, and the same order can be issued again. The page comes from
// another allowed origin, as it does in the desktop window, so every call here (pre-flights, answers and
// refusals) goes through the sidecar's cross-origin rules.
import {
  check, FAKE_VALID_KEY, newPage, runScript, screenshot, servePage, startFakeModels, startSidecar,
} from './app-harness.mjs';
import { eventually } from './lib/wait.mjs';

const ORDER = 'Hold the bridge with one team; the other screens the ford.';

await runScript('app-judgement-failure', async ({ browser, defer }) => {
  const models = await startFakeModels();
  defer(() => models.stop());
  const sidecar = await startSidecar({
    env: { ANTHROPIC_API_KEY: FAKE_VALID_KEY, ANTHROPIC_BASE_URL: models.hostedUrl },
  });
  defer(() => sidecar.stop());
  const site = await servePage();
  defer(() => site.close());
  const { page, problems } = await newPage(browser);

  await page.goto(site.url);
  await page.locator('.scenario-card').first().getByRole('button', { name: 'Start' }).click();
  const start = page.getByRole('button', { name: 'Start the clock — begin your decision' });
  await page.waitForFunction(() => document.querySelector('.difficulty-card.difficulty-hard:not([disabled])'));
  await start.click();
  const order = page.getByPlaceholder(/Your frag order and rationale/);
  await order.fill(ORDER);

  // The hosted service refuses the judgement request outright (no retry helps with a 400).
  await models.script({ hosted: [{ status: 400, message: 'scripted refusal' }] });
  await page.getByRole('button', { name: 'Issue the order' }).click();
  const failure = page.locator('.briefing .screen-error');
  await failure.waitFor({ timeout: 30000 });
  const text = await failure.textContent();
  check(text.startsWith('Error: Adjudication failed: '), `the failure reads as the error object: ${text}`);
  check((await order.inputValue()) === ORDER, 'the order text stays');
  check(await order.isEnabled(), 'the order can be edited again');
  const clock = page.getByRole('timer');
  const before = await clock.textContent();
  check(await eventually(async () => (await clock.textContent()) !== before), `the clock keeps running (still ${before})`);
  await screenshot(page, 'judgement-failed');

  // Issued again, the default answer of the service judges it.
  await page.getByRole('button', { name: 'Issue the order' }).click();
  await page.getByRole('heading', { name: /^After-Action Review — / }).waitFor({ timeout: 30000 });
  check(problems.length === 0, problems.join('\n'));
});
