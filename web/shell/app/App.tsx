import { useEffect, useState } from 'react';
import { RouterProvider } from 'react-router-dom';
import { useChildStore } from '../children/childStore';
import { bindDevice, registerDevice } from '../device/device';
import { installAuthHandlers } from '../session/auth';
import { useSessionStore } from '../session/sessionStore';
import { frameParts } from './frameParts';
import { createAppRouter } from './routes';

let started = false;

/**
 * The work of a fresh page, done once: a refused renewal ends the session; the device is
 * registered (and bound when signed in); the child profiles load when signed in. Nothing here
 * holds up the first render.
 */
export function startApp(): void {
  if (started) return;
  started = true;
  installAuthHandlers({
    onSessionExpired: () => {
      console.warn('[app] session_expired');
      useSessionStore.getState().clearSession();
    },
  });
  registerDevice()
    .then(() => (useSessionStore.getState().isAuthenticated ? bindDevice() : undefined))
    .catch((error) => console.warn('[app] device_init_failed', error));
  if (useSessionStore.getState().isAuthenticated) {
    useChildStore
      .getState()
      .refresh()
      .catch((error) => console.warn('[app] startup_refresh_failed', error));
  }
}

export function App() {
  const [appRouter] = useState(createAppRouter);
  const { UpdateDialog } = frameParts;
  useEffect(startApp, []);
  return (
    <>
      <RouterProvider router={appRouter} />
      {UpdateDialog ? <UpdateDialog /> : null}
    </>
  );
}
