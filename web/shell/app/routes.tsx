import { createBrowserRouter, type RouteObject } from 'react-router-dom';
import { CategoryPage } from '../../pages/CategoryPage';
import { FavoritesPage } from '../../pages/FavoritesPage';
import { HistoryPage } from '../../pages/HistoryPage';
import { HomePage } from '../../pages/HomePage';
import { TopicPage } from '../../pages/TopicPage';
import { ProfilePage } from '../children/ProfilePage';
import { LoginPage } from '../session/LoginPage';
import { AppLayout } from './AppLayout';
import { RequireAuth } from './RequireAuth';
import { PageFailed, PageNotFound, WindowFailed } from './RouteProblem';

/** The pages shown inside the layout. */
export const layoutRoutes: RouteObject[] = [
  { index: true, element: <HomePage /> },
  { path: 'topic/:slug', element: <TopicPage /> },
  { path: 'category/:slug', element: <CategoryPage /> },
  { path: 'favorites', element: <FavoritesPage /> },
  { path: 'history', element: <HistoryPage /> },
  { path: 'profile', element: <ProfilePage /> },
];

// A page that throws, or an address no page answers, shows its message inside the frame, so the
// header and the sidebar stay and lead elsewhere; a failure of the frame itself fills the window.
export const appRoutes: RouteObject[] = [
  { path: '/login', element: <LoginPage />, errorElement: <WindowFailed /> },
  {
    element: <RequireAuth />,
    errorElement: <WindowFailed />,
    children: [
      {
        element: <AppLayout />,
        children: [{ errorElement: <PageFailed />, children: [...layoutRoutes, { path: '*', element: <PageNotFound /> }] }],
      },
    ],
  },
];

/**
 * The desktop window opens the page as "/index.html". That is the home page's file, not a route of
 * its own: without this the first screen of every start would be the not-found screen.
 */
export function enterAtHome(): void {
  if (window.location.pathname === '/index.html') {
    window.history.replaceState(window.history.state, '', `/${window.location.search}${window.location.hash}`);
  }
}

export function createAppRouter() {
  enterAtHome();
  return createBrowserRouter(appRoutes);
}
