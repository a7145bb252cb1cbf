import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { hostCredentialStore } from './shell/api/hostCredentials';
import { loadTokenStore } from './shell/api/tokenStore';
import { App } from './shell/app/App';
import { initSessionStore } from './shell/session/sessionStore';
import './shell/styles.css';

// The tokens are loaded before the first render, so the sign-in guard's first decision already
// knows whether this computer holds a session.
async function start(): Promise<void> {
  await loadTokenStore(await hostCredentialStore());
  initSessionStore();
  const root = document.getElementById('root');
  if (!root) throw new Error('the page has no #root element');
  createRoot(root).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}

void start();
