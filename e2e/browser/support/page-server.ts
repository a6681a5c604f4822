// Starts the host's own page server (the packed asset table and the policy headers, served on
// loopback) for one test file, and stops it afterwards.
import { spawn, type ChildProcess } from 'node:child_process';
import { createInterface } from 'node:readline';

export interface PageServer {
  origin: string;
  stop(): Promise<void>;
}

function serverBinary(): string {
  const build = process.env.VEMO_BUILD_DIR ?? new URL('../../../build', import.meta.url).pathname;
  return `${build}/host/page_server/vemo-page-server`;
}

export async function startPageServer(): Promise<PageServer> {
  const child: ChildProcess = spawn(serverBinary(), ['--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const lines = createInterface({ input: child.stdout! });
  const origin = await new Promise<string>((resolve, reject) => {
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`page server exited with ${code}`)));
    lines.on('line', (line) => {
      const match = /^listening on (http:\/\/127\.0\.0\.1:\d+)$/.exec(line);
      if (match?.[1]) resolve(match[1]);
    });
  });
  return {
    origin,
    stop: () =>
      new Promise<void>((resolve) => {
        if (child.exitCode !== null) return resolve();
        child.once('exit', () => resolve());
        child.kill('SIGTERM');
      }),
  };
}
