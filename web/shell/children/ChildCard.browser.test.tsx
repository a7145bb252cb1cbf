import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ChildCard } from './ChildCard';
import { useChildStore } from './childStore';

let host: HTMLDivElement;
let root: Root;
let router: ReturnType<typeof createMemoryRouter>;

async function render() {
  router = createMemoryRouter(
    [
      { path: '/', element: <ChildCard /> },
      { path: '/profile', element: <p>profile</p> },
    ],
    { initialEntries: ['/'] },
  );
  await act(async () => root.render(<RouterProvider router={router} />));
}

function birthdayYearsAgo(years: number): string {
  const today = new Date();
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${today.getFullYear() - years}-${pad(today.getMonth() + 1)}-${pad(today.getDate())}`;
}

beforeEach(() => {
  (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
  useChildStore.getState().reset();
  host = document.createElement('div');
  document.body.appendChild(host);
  root = createRoot(host);
});

afterEach(async () => {
  await act(async () => root.unmount());
  host.remove();
});

describe('child card', () => {
  it('shows nothing before the profiles have loaded', async () => {
    await render();
    expect(host.textContent).toBe('');
  });

  it('invites to create a profile and opens the dialog to add one', async () => {
    useChildStore.setState({ loaded: true });
    await render();
    expect(host.textContent).toContain('先给孩子建个档');
    expect(host.textContent).toContain('建档后，每张材料会自动印上孩子姓名 · 让打印更有专属感');
    await act(async () => host.querySelector('button')!.click());
    expect(host.querySelector('[role=dialog]')!.textContent).toContain('添加孩子档案');
  });

  it('shows the current child with its age and leads to the profile page', async () => {
    useChildStore.setState({
      loaded: true,
      current: { id: 1, name: '米粒', gender: 2, birthday: birthdayYearsAgo(5), avatar_emoji: null, is_default: true },
    });
    await render();
    expect(host.textContent).toContain('🐰');
    expect(host.textContent).toContain('米粒 · 5 岁');
    expect(host.textContent).toContain('每张材料将自动印上"米粒"专属标识');
    await act(async () => host.querySelector('button')!.click());
    expect(router.state.location.pathname).toBe('/profile');
  });
});
