#pragma once

// The passes of the real transform, one per factor of the length. A forward pass merges, for
// each of l1 groups, ip half-complex spectra of length ido into one half-complex spectrum of
// length ip·ido; a backward pass splits it again and returns ip times what the forward pass
// took in.
//
// Layout (indices from 0):
//   forward  input  CC(i, k, j) = cc[i + ido·(k + l1·j)],  output CH(i, j, k) = ch[i + ido·(j + ip·k)];
//   backward input  CC(i, j, k) = cc[i + ido·(j + ip·k)],  output CH(i, k, j) = ch[i + ido·(k + l1·j)].
// Half-complex order of a length L: X(0), then Re X(u), Im X(u) for u = 1 .. (L-1)/2, then
// X(L/2) when L is even.
//
// wa is the factor's twiddle region: ip-1 blocks of ido-1 doubles, block j holding the pairs
// (cos θ, sin θ), θ = 2π·j·s/(ip·ido), s = 1 .. (ido-1)/2. The generic passes also read the ip-th
// roots of unity (cos 2πq/ip, sin 2πq/ip), q = 1 .. (ip-1)/2, stored after the blocks. With
// ido = 1 no block is read.
//
// cc and ch hold ido·ip·l1 doubles each and must not overlap. The odd passes need an odd ido
// (the factor order of the real plan guarantees it); radix 2 and 4 take any ido. The dedicated
// passes leave cc unchanged; the generic ones may use it as scratch.

namespace accsyn {

void forwardPass2(int ido, int l1, const double* cc, double* ch, const double* wa);
void backwardPass2(int ido, int l1, const double* cc, double* ch, const double* wa);
void forwardPass3(int ido, int l1, const double* cc, double* ch, const double* wa);
void backwardPass3(int ido, int l1, const double* cc, double* ch, const double* wa);
void forwardPass4(int ido, int l1, const double* cc, double* ch, const double* wa);
void backwardPass4(int ido, int l1, const double* cc, double* ch, const double* wa);
void forwardPass5(int ido, int l1, const double* cc, double* ch, const double* wa);
void backwardPass5(int ido, int l1, const double* cc, double* ch, const double* wa);
void forwardPass7(int ido, int l1, const double* cc, double* ch, const double* wa);
void backwardPass7(int ido, int l1, const double* cc, double* ch, const double* wa);
void forwardPass11(int ido, int l1, const double* cc, double* ch, const double* wa);
void backwardPass11(int ido, int l1, const double* cc, double* ch, const double* wa);
void forwardPass13(int ido, int l1, const double* cc, double* ch, const double* wa);
void backwardPass13(int ido, int l1, const double* cc, double* ch, const double* wa);

// Any other odd radix ip >= 3.
void forwardPassGeneric(int ido, int ip, int l1, double* cc, double* ch, const double* wa);
void backwardPassGeneric(int ido, int ip, int l1, double* cc, double* ch, const double* wa);

} // namespace accsyn
