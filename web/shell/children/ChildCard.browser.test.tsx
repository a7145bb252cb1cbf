import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { beforeEach, describe, expect, it } from 'vitest';
import { click, mountForEachTest } from '../../testing/render';
import { ChildCard } from './ChildCard';
import { useChildStore } from './childStore';

const view = mountForEachTest();
let router: ReturnType<typeof createMemoryRouter>;

async function render() {
  router = createMemoryRouter(
    [
      { path: '/', element: <ChildCard /> },
      { path: '/profile', element: <p>profile</p> },
    ],
    { initialEntries: ['/'] },
  );
  await view.render(<RouterProvider router={router} />);
}

function birthdayYearsAgo(years: number): string {
  const today = new Date();
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${today.getFullYear() - years}-${pad(today.getMonth() + 1)}-${pad(today.getDate())}`;
}

beforeEach(() => {
  useChildStore.getState().reset();
});

describe('child card', () => {
  it('shows nothing before the profiles have loaded', async () => {
    await render();
    expect(view.host.textContent).toBe('');
  });

  it('invites to create a profile and opens the dialog to add one', async () => {
    useChildStore.setState({ loaded: true });
    await render();
    expect(view.host.textContent).toContain('先给孩子建个档');
    expect(view.host.textContent).toContain('建档后，每张材料会自动印上孩子姓名 · 让打印更有专属感');
    await click(view.host.querySelector('button')!);
    expect(view.host.querySelector('[role=dialog]')!.textContent).toContain('添加孩子档案');
  });

  it('shows the current child with its age and leads to the profile page', async () => {
    useChildStore.setState({
      loaded: true,
      current: { id: 1, name: '米粒', gender: 2, birthday: birthdayYearsAgo(5), avatar_emoji: null, is_default: true },
    });
    await render();
    expect(view.host.textContent).toContain('🐰');
    expect(view.host.textContent).toContain('米粒 · 5 岁');
    expect(view.host.textContent).toContain('每张材料将自动印上"米粒"专属标识');
    await click(view.host.querySelector('button')!);
    expect(router.state.location.pathname).toBe('/profile');
  });
});
