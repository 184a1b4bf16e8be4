import '@testing-library/jest-dom/vitest';
import { configure } from '@testing-library/react';

// findBy… and waitFor give up after this long; the default second is too short on a busy machine.
configure({ asyncUtilTimeout: 10_000 });
