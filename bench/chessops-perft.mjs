// Perft with chessops, for bench/compare-chessops-perft: prints one line per position with its
// node count and the best nodes per second of a few runs.
import { Chess } from 'chessops/chess';
import { perft } from 'chessops/debug';
import { parseFen } from 'chessops/fen';

const runs = [
  ['start', 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1', 5],
  ['kiwipete', 'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1', 4],
];
const REPEATS = 3;

for (const [name, fen, depth] of runs) {
  const position = Chess.fromSetup(parseFen(fen).unwrap()).unwrap();
  perft(position, depth - 1); // warm-up
  let best = 0;
  let nodes = 0;
  for (let i = 0; i < REPEATS; ++i) {
    const start = process.hrtime.bigint();
    nodes = perft(position, depth);
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    best = Math.max(best, nodes / seconds);
  }
  console.log(`${name} ${depth} ${nodes} ${Math.round(best)}`);
}
