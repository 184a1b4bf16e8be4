import '@testing-library/jest-dom/vitest';
import { configure } from '@testing-library/react';

// findBy… and waitFor give up after this long; the default second is too short on a busy machine.
configure({ asyncUtilTimeout: 10_000 });

// The DOM emulator has no idle callbacks. Tests get one that never fires: idle-time work (fetching the map
// code ahead of need, warming up its drawing) then stays out of tests that are about something else.
// A test of that work stubs its own.
if (typeof globalThis.requestIdleCallback !== 'function') {
  let next = 0;
  globalThis.requestIdleCallback = () => ++next;
  globalThis.cancelIdleCallback = () => undefined;
}
