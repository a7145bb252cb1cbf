// What a parent sees where a page cannot be shown: an address the application does not know, or
// a page that failed while drawing. Either way a short message in Chinese and a way back home;
// never the router's own developer screen.

import { Home } from 'lucide-react';
import { Link, useRouteError } from 'react-router-dom';

function Problem({ title, detail }: { title: string; detail: string }) {
  return (
    <div role="alert" data-route-problem className="flex min-h-full flex-col items-center justify-center gap-3 px-6 py-16 text-center">
      <p className="text-base font-semibold text-ink">{title}</p>
      <p className="max-w-sm text-sm text-muted">{detail}</p>
      <Link
        to="/"
        className="mt-2 inline-flex h-10 items-center gap-1.5 rounded-md bg-primary px-4 text-sm font-medium text-white transition-colors hover:bg-primary-hover"
      >
        <Home size={16} aria-hidden />
        返回首页
      </Link>
    </div>
  );
}

/** An address inside the signed-in frame that names no page. */
export function PageNotFound() {
  return <Problem title="页面不存在" detail="这个地址没有对应的页面，可能是链接有误或页面还没上线。" />;
}

/** A page (or the frame around it) that threw while drawing or loading. */
export function PageFailed() {
  const error = useRouteError();
  console.error('[app] route_error', error);
  return <Problem title="页面出错了" detail="这个页面暂时无法显示，请返回首页再试一次。" />;
}

/** The same message for a failure outside the frame: it fills the window. */
export function WindowFailed() {
  return (
    <div className="h-full bg-bg">
      <PageFailed />
    </div>
  );
}
