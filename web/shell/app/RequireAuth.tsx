import { Navigate, Outlet, useLocation } from 'react-router-dom';
import { useSessionStore } from '../session/sessionStore';

/** Lets signed-in users through; sends everyone else to "/login" in place of the current entry. */
export function RequireAuth() {
  const isAuthenticated = useSessionStore((s) => s.isAuthenticated);
  const location = useLocation();
  if (!isAuthenticated) return <Navigate to="/login" replace state={{ from: location }} />;
  return <Outlet />;
}
