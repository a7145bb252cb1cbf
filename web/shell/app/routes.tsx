import { createBrowserRouter, type RouteObject } from 'react-router-dom';
import { ProfilePage } from '../children/ProfilePage';
import { LoginPage } from '../session/LoginPage';
import { AppLayout } from './AppLayout';
import { RequireAuth } from './RequireAuth';

/**
 * The pages shown inside the layout. The home page ("/"), the category pages
 * ("/category/:slug"), the topic pages ("/topic/:slug"), favourites ("/favorites") and history
 * ("/history") join this table when their pages land; until then "/" shows the frame with an
 * empty main area.
 */
export const layoutRoutes: RouteObject[] = [
  { index: true, element: null },
  { path: 'profile', element: <ProfilePage /> },
];

export const appRoutes: RouteObject[] = [
  { path: '/login', element: <LoginPage /> },
  {
    element: <RequireAuth />,
    children: [{ element: <AppLayout />, children: layoutRoutes }],
  },
];

export function createAppRouter() {
  return createBrowserRouter(appRoutes);
}
