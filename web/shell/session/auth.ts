// The account calls: request a code, sign in with it, renew the tokens, sign out.
import { apiPost, apiRequest, setAuthHandlers, type RefreshOutcome } from '../api/client';
import { clearTokens, getRefreshToken, saveTokens } from '../api/tokenStore';
import { readUserId } from './sessionStore';

/** This application's id on the shared user service. */
export const APPLICATION_ID = 5;
/** A code can be requested again after this many seconds. */
export const RESEND_SECONDS = 60;

export const NETWORK_ERROR = '网络错误，请稍后重试';

export interface AuthResult {
  ok: boolean;
  msg: string;
  userId?: number | null;
  /** True when no reply arrived at all (as opposed to a refusal by the service). */
  unreachable?: boolean;
}

function nonEmpty(value: unknown): value is string {
  return typeof value === 'string' && value !== '';
}

export async function sendEmailCode(email: string): Promise<AuthResult> {
  console.info(`[auth] send_code email=${email}`);
  const reply = await apiPost('/api/v1/user/send-code', { application_id: APPLICATION_ID, type: 'email', account: email });
  if (!reply) return { ok: false, msg: NETWORK_ERROR, unreachable: true };
  if (reply.code !== 0) return { ok: false, msg: reply.msg || '发送失败' };
  return { ok: true, msg: '验证码已发送' };
}

export async function verifyEmailCode(email: string, code: string): Promise<AuthResult> {
  console.info(`[auth] verify_register email=${email}`);
  const reply = await apiPost('/api/v1/user/verify-register', {
    application_id: APPLICATION_ID,
    type: 'email',
    account: email,
    verify_code: code,
  });
  if (!reply) return { ok: false, msg: NETWORK_ERROR, unreachable: true };
  if (reply.code !== 0) return { ok: false, msg: reply.msg || '验证失败' };
  const tokens = reply.token_data;
  if (!tokens || !nonEmpty(tokens.access_token) || !nonEmpty(tokens.refresh_token)) {
    console.warn('[auth] verify_register missing token_data');
    return { ok: false, msg: '登录响应缺少 token' };
  }
  await saveTokens(tokens.access_token, tokens.refresh_token);
  // The id comes from token_data, else from data; anything that is not a number is no id.
  const data = reply.data;
  const fromData = data !== null && typeof data === 'object' ? (data as { user_id?: unknown }).user_id : data;
  const userId = readUserId(tokens.user_id) ?? readUserId(fromData);
  return { ok: true, msg: '登录成功', userId };
}

export async function refreshTokens(): Promise<AuthResult> {
  const refresh = getRefreshToken();
  if (!refresh) {
    console.info('[auth] refresh skipped: no refresh_token');
    return { ok: false, msg: '无 refresh token' };
  }
  console.info('[auth] refresh_token');
  const reply = await apiRequest<{ access_token?: string; refresh_token?: string }>(
    'POST',
    '/api/api-vemo/v1/user/refresh-token',
    { refresh_token: refresh },
    undefined,
    { renewOnUnauthorized: false },
  );
  if (!reply) return { ok: false, msg: NETWORK_ERROR, unreachable: true };
  if (reply.code !== 0) return { ok: false, msg: reply.msg || '刷新失败' };
  const data = reply.data;
  if (!data || !nonEmpty(data.access_token) || !nonEmpty(data.refresh_token)) {
    console.warn('[auth] refresh missing tokens');
    return { ok: false, msg: '刷新响应缺少 token' };
  }
  await saveTokens(data.access_token, data.refresh_token);
  return { ok: true, msg: '刷新成功' };
}

export function logout(): void {
  console.info('[auth] logout');
  void clearTokens();
}

/**
 * Hooks the 401 road up to the account: a renewal the service refuses ends the session; one that
 * gets no answer (network down, server error) keeps it, and only the request at hand fails.
 */
export function installAuthHandlers({ onSessionExpired }: { onSessionExpired: () => void }): void {
  setAuthHandlers({
    onAuthFailed: onSessionExpired,
    refreshHandler: async (): Promise<RefreshOutcome> => {
      const result = await refreshTokens();
      if (result.ok) return 'renewed';
      return result.unreachable ? 'unreachable' : 'refused';
    },
  });
}
