import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './app/fonts.css';
import './app/styles.css';
import './exercise/exercise.css';
import './settings/settings.css';
import { AccessGate } from './app/AccessGate';
import { App } from './app/App';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <AccessGate>
      <App />
    </AccessGate>
  </StrictMode>,
);
