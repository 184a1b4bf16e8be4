// Saving and removing the hosted service's key through the briefing's key panel, verified by the scripted
// hosted service, with the difficulty cards following the availability.
// The page comes from the other allowed origin, as in the desktop window: saving (POST) and removing
// (DELETE) cross origins, refusals included.
import { existsSync, readFileSync } from 'node:fs';
import {
  check, FAKE_VALID_KEY, newPage, runScript, screenshot, settingsFile, servePage, startFakeModels, startSidecar,
} from './app-harness.mjs';

await runScript('app-key', async ({ browser, defer }) => {
  const models = await startFakeModels();
  defer(() => models.stop());
  const sidecar = await startSidecar({ env: { ANTHROPIC_BASE_URL: models.hostedUrl } });
  defer(() => sidecar.stop());
  const site = await servePage();
  defer(() => site.close());
  const { page, problems } = await newPage(browser);

  await page.goto(site.url);
  await page.locator('.scenario-card').first().getByRole('button', { name: 'Start' }).click();
  const field = page.getByLabel('Anthropic API key');
  await field.waitFor();

  const cards = page.locator('.difficulty-card');
  check((await cards.count()) === 3, 'three tier cards');
  for (let i = 0; i < 3; i += 1) {
    check(await cards.nth(i).isDisabled(), `card ${i} disabled without a key`);
    check((await cards.nth(i).locator('.tier-reason').textContent()) === 'no API key', `card ${i} names the reason`);
  }
  check(await page.locator('.difficulty-card.difficulty-hard.active').isVisible(), 'hard stays chosen');
  const start = page.getByRole('button', { name: 'Start the clock — begin your decision' });
  check(await start.isDisabled(), 'the clock cannot start without an available tier');
  const save = page.getByRole('button', { name: 'Save' });
  await field.fill('   ');
  check(await save.isDisabled(), 'a blank key cannot be saved');
  await page.locator('.judge-setup').scrollIntoViewIfNeeded();
  await screenshot(page, 'key-form');

  // A key the hosted service refuses.
  await field.fill('sk-ant-this-key-is-not-valid-0000000');
  await save.click();
  const refusal = page.locator('.api-key-error');
  await refusal.waitFor();
  check((await refusal.textContent()) === 'That key was rejected by the Anthropic API', 'the backend message alone');
  check((await field.inputValue()) === 'sk-ant-this-key-is-not-valid-0000000', 'the field keeps the text');
  await screenshot(page, 'key-rejected');

  // The valid key, typed with surrounding blanks.
  await field.fill(`  ${FAKE_VALID_KEY} `);
  check((await refusal.count()) === 0, 'typing clears the error');
  await save.click();
  await page.getByRole('button', { name: 'Remove key' }).waitFor();
  await page.waitForFunction(() => document.querySelectorAll('.difficulty-card:not([disabled])').length === 3);
  check(await page.locator('.difficulty-card.difficulty-hard.active').isVisible(), 'hard chosen after the reload');
  check(await start.isEnabled(), 'the clock can start now');
  const saved = readFileSync(settingsFile(sidecar.home), 'utf8');
  check(saved.includes(`ANTHROPIC_API_KEY=${FAKE_VALID_KEY}`), 'the trimmed key is in the settings file');
  await screenshot(page, 'key-set');

  // Remove it again: confirm, cancel, confirm, remove.
  await page.getByRole('button', { name: 'Remove key' }).click();
  await page.getByText('Remove the stored Anthropic key from this Mac?').waitFor();
  await screenshot(page, 'key-remove-confirm');
  await page.getByRole('button', { name: 'Cancel' }).click();
  await page.getByRole('button', { name: 'Remove key' }).click();
  await page.getByRole('button', { name: 'Remove', exact: true }).click();
  await field.waitFor();
  check(await start.isDisabled(), 'the tiers are unavailable again');
  const after = existsSync(settingsFile(sidecar.home)) ? readFileSync(settingsFile(sidecar.home), 'utf8') : '';
  check(!after.includes('ANTHROPIC_API_KEY'), 'the key left the settings file');
  check(problems.length === 0, problems.join('\n'));
});
