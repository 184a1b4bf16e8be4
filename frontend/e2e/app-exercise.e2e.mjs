// One whole exercise in the browser against the real sidecar and the scripted hosted model service:
// list → briefing (2D map, 3D failure box) → clock → order → review → list with the record → history →
// the review again.
import {
  check, FAKE_VALID_KEY, newPage, runScript, screenshot, SIDECAR_URL, startFakeModels, startSidecar,
} from './app-harness.mjs';
import { eventually } from './lib/wait.mjs';

const ORDER = '  Alpha: hold the wood line at the stream bend, fire on my signal.\nBravo: move north along the hedgerow, cut the road.  ';

await runScript('app-exercise', async ({ browser, defer }) => {
  const models = await startFakeModels();
  defer(() => models.stop());
  const sidecar = await startSidecar({
    env: { ANTHROPIC_API_KEY: FAKE_VALID_KEY, ANTHROPIC_BASE_URL: models.hostedUrl },
  });
  defer(() => sidecar.stop());
  const { page, problems } = await newPage(browser);

  await page.goto(`${SIDECAR_URL}/`);
  const firstCard = page.locator('.scenario-card').first();
  await firstCard.waitFor();
  const title = (await firstCard.locator('.scenario-title').textContent()).trim();
  check((await firstCard.locator('.scenario-record').count()) === 0, 'no record chip before the first play');

  // Briefing.
  await firstCard.getByRole('button', { name: 'Start' }).click();
  await page.getByRole('heading', { level: 2, name: title }).waitFor();
  await page.getByText(/decision window — clock not started/).waitFor();
  await page.locator('.tmap').waitFor({ timeout: 15000 });
  const hard = page.locator('.difficulty-card.difficulty-hard');
  await page.waitForFunction(() => document.querySelector('.difficulty-card.difficulty-hard:not([disabled])'));
  check(await hard.evaluate((el) => el.classList.contains('active')), 'hard is chosen when it is available');
  check((await page.getByText('Remove key').count()) === 1, 'the key-set line is shown with a key configured');
  await page.evaluate(() => document.fonts.ready);
  await screenshot(page, 'briefing');
  await screenshot(page, 'briefing-full', { fullPage: true });

  // 3D mode: its view is not built yet, so the loader's failure box with a retry shows.
  await page.getByRole('button', { name: '3D terrain' }).click();
  const failed = page.getByText('The 3D view failed to load.');
  const built = page.locator('.map3d');
  await Promise.race([failed.waitFor({ timeout: 20000 }), built.first().waitFor({ timeout: 20000 })]);
  if (await failed.isVisible()) {
    await screenshot(page, 'briefing-3d-failed');
    await page.getByRole('button', { name: 'Try again' }).click();
    await failed.waitFor();
  } else {
    await screenshot(page, 'briefing-3d');
  }
  await page.getByRole('button', { name: '2D map' }).click();
  await page.locator('.tmap').waitFor();

  // Clock and order.
  await page.getByRole('button', { name: 'Medium' }).click();
  await page.getByRole('button', { name: 'Start the clock — begin your decision' }).click();
  const clock = page.getByRole('timer');
  await clock.waitFor();
  check((await page.locator('.difficulty-tag').textContent()) === 'Judged: medium', 'the chosen tier is shown by the clock');
  const first = await clock.textContent();
  check(await eventually(async () => (await clock.textContent()) !== first), `the clock counts down (still ${first})`);
  const order = page.getByPlaceholder(/Your frag order and rationale/);
  await order.fill(ORDER);
  await screenshot(page, 'briefing-clock');
  await page.getByRole('button', { name: 'Issue the order' }).click();

  // Review.
  await page.getByRole('heading', { name: `After-Action Review — ${title}` }).waitFor({ timeout: 30000 });
  const meta = await page.locator('.review-meta').textContent();
  check(/^Decision time \d+:\d\d · overall \d\.\d \/ 5$/.test(meta), `review meta line: ${meta}`);
  check(/^Judged at medium — claude-/.test(await page.locator('.review-judge').textContent()), 'judge line');
  check((await page.locator('td.pips').count()) === 5, 'five criteria scored');
  await page.getByText('Your order as submitted').click();
  check((await page.locator('.submitted-order pre').textContent()) === ORDER, 'the order is kept exactly as typed');
  const sent = (await models.requests()).find((r) => r.path.startsWith('/v1/messages'));
  check(sent && JSON.stringify(sent.body).includes('cut the road'), 'the judge received the order');
  await page.evaluate(() => window.scrollTo(0, 0));
  await screenshot(page, 'review');
  await screenshot(page, 'review-full', { fullPage: true });

  // Back to the list: the scenario now carries its record.
  await page.getByRole('button', { name: 'Back to scenarios' }).click();
  const chip = page.locator('.scenario-card').filter({ hasText: title }).locator('.scenario-record');
  await chip.waitFor();
  const chipText = (await chip.textContent()).trim();
  check(/^\d\.\d · medium · played 1×$/.test(chipText), `record chip: ${chipText}`);
  check(await chip.evaluate((el) => el.classList.contains('record-medium')), 'record chip coloured for medium');
  await screenshot(page, 'list-with-record');

  // The campaign tab, then history and the review again.
  await page.getByRole('button', { name: 'Campaign' }).click();
  await page.locator('.campaign-placeholder').waitFor();
  await screenshot(page, 'campaign');
  await page.getByRole('button', { name: 'History' }).click();
  const row = page.locator('table.history-table tbody tr').first();
  await row.waitFor();
  check((await row.textContent()).includes(title), 'history lists the game');
  await screenshot(page, 'history');
  await row.getByRole('button', { name: 'Open AAR' }).click();
  await page.getByRole('heading', { name: `After-Action Review — ${title}` }).waitFor();
  check((await page.locator('.tmap').count()) === 1, 'the reopened review shows the ground');
  check(problems.length === 0, problems.join('\n'));
});
