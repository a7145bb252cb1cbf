import { useEffect, useRef, useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router-dom';
import { useChildStore } from '../children/childStore';
import { bindDevice } from '../device/device';
import { BrandLogo } from '../ui/BrandLogo';
import { Button } from '../ui/Button';
import { Input } from '../ui/Input';
import { RESEND_SECONDS, sendEmailCode, verifyEmailCode } from './auth';
import { useSessionStore } from './sessionStore';

const EMAIL_PATTERN = /^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$/;

export function isValidEmail(email: string): boolean {
  return EMAIL_PATTERN.test(email.trim());
}

/** Keeps the digits of what was typed, at most six. */
export function normaliseCode(input: string): string {
  return input.replace(/\D/g, '').slice(0, 6);
}

/** Sign-in and sign-up in one: an e-mail address and the six-digit code sent to it. */
export function LoginPage() {
  const navigate = useNavigate();
  const isAuthenticated = useSessionStore((s) => s.isAuthenticated);
  const setSession = useSessionStore((s) => s.setSession);

  const [email, setEmail] = useState('');
  const [code, setCode] = useState('');
  const [agreed, setAgreed] = useState(true);
  const [countdown, setCountdown] = useState(0);
  const [sending, setSending] = useState(false);
  const [verifying, setVerifying] = useState(false);
  const [error, setError] = useState('');
  const [notice, setNotice] = useState('');
  const timer = useRef<ReturnType<typeof setInterval> | null>(null);

  useEffect(() => {
    if (isAuthenticated) navigate('/', { replace: true });
  }, [isAuthenticated, navigate]);

  const stopCountdown = () => {
    if (timer.current !== null) clearInterval(timer.current);
    timer.current = null;
  };
  useEffect(() => stopCountdown, []);

  const startCountdown = () => {
    stopCountdown();
    setCountdown(RESEND_SECONDS);
    timer.current = setInterval(() => {
      setCountdown((left) => {
        if (left <= 1) {
          stopCountdown();
          return 0;
        }
        return left - 1;
      });
    }, 1_000);
  };

  const onSendCode = async () => {
    setError('');
    setNotice('');
    if (!isValidEmail(email)) {
      setError('请输入正确的邮箱');
      return;
    }
    setSending(true);
    const result = await sendEmailCode(email.trim());
    setSending(false);
    if (!result.ok) {
      setError(result.msg);
      return;
    }
    setNotice(result.msg);
    startCountdown();
  };

  const onSignIn = async (event?: FormEvent) => {
    event?.preventDefault();
    setError('');
    setNotice('');
    if (!isValidEmail(email)) {
      setError('请输入正确的邮箱');
      return;
    }
    if (!/^\d{6}$/.test(code)) {
      setError('验证码应为 6 位数字');
      return;
    }
    if (!agreed) {
      setError('请先勾选用户协议与隐私政策');
      return;
    }
    setVerifying(true);
    const result = await verifyEmailCode(email.trim(), code);
    setVerifying(false);
    if (!result.ok) {
      setError(result.msg);
      return;
    }
    setSession({ email: email.trim(), userId: result.userId });
    // Side by side and without waiting: the home page does not depend on either.
    for (const step of [useChildStore.getState().refresh(), bindDevice()]) {
      step.catch((reason) => console.warn('[login] post_login_refresh_failed', reason));
    }
    navigate('/', { replace: true });
  };

  const sendLabel = sending ? '发送中…' : countdown > 0 ? `${countdown}s 后重发` : '发送验证码';

  return (
    <div className="flex min-h-full items-center justify-center bg-bg px-6 py-10">
      <div className="grid h-[540px] w-[720px] grid-cols-2 overflow-hidden rounded-xl border border-line bg-white shadow-card">
        <section
          className="flex flex-col justify-between p-10"
          style={{ background: 'linear-gradient(160deg, #FFFBF5 0%, #FFF8E7 60%, #FEF3C7 100%)' }}
        >
          <div className="flex items-center gap-2.5">
            <BrandLogo size={40} />
            <span className="brand-name text-base">禾 萤</span>
          </div>
          <div>
            <h1 className="font-serif text-4xl leading-tight font-medium text-[#44403C]">
              画 少
              <br />
              乐 趣 多
            </h1>
            <p className="mt-4 text-sm leading-relaxed text-[#78716C]">
              把每一份认真的陪伴，
              <br />
              慢慢印在纸上。
            </p>
          </div>
          <p className="text-xs text-[#A8A29E]">为 3-8 岁孩子准备的打印练习</p>
        </section>

        <form className="flex flex-col justify-center px-10" onSubmit={onSignIn} noValidate>
          <div className="mb-7">
            <h2 className="mb-1 text-lg font-semibold">欢迎回来</h2>
            <p className="text-xs text-muted">输入邮箱即可登录或注册</p>
          </div>
          <div className="flex flex-col gap-3">
            <label className="flex flex-col gap-1.5">
              <span className="text-xs font-medium text-muted">邮箱</span>
              <Input
                type="email"
                autoComplete="email"
                placeholder="parent@example.com"
                value={email}
                onChange={(e) => setEmail(e.target.value)}
              />
            </label>
            <div className="flex flex-col gap-1.5">
              <label htmlFor="login-code" className="text-xs font-medium text-muted">
                验证码
              </label>
              <div className="flex gap-2">
                <Input
                  id="login-code"
                  inputMode="numeric"
                  placeholder="6 位数字"
                  maxLength={6}
                  className="min-w-0 flex-1"
                  value={code}
                  onChange={(e) => setCode(normaliseCode(e.target.value))}
                />
                <Button
                  variant="secondary"
                  size="md"
                  className="min-w-[110px] whitespace-nowrap"
                  disabled={sending || countdown > 0}
                  onClick={onSendCode}
                >
                  {sendLabel}
                </Button>
              </div>
            </div>
          </div>
          <Button type="submit" className="mt-2 w-full" loading={verifying}>
            登 录 / 注 册
          </Button>
          {error ? (
            <p role="alert" className="mt-1 text-xs text-[#EF4444]">
              {error}
            </p>
          ) : notice ? (
            <p role="status" className="mt-1 text-xs text-[#16A34A]">
              {notice}
            </p>
          ) : null}
          <label className="flex items-center gap-2 pt-1 text-xs text-muted-foreground select-none">
            <input type="checkbox" checked={agreed} onChange={(e) => setAgreed(e.target.checked)} />
            <span>
              已阅读并同意 <a href="#" className="text-primary">用户协议</a> 与{' '}
              <a href="#" className="text-primary">隐私政策</a>
            </span>
          </label>
        </form>
      </div>
    </div>
  );
}
