#pragma once
// Giving the memory of large structures freed back to the system, and keeping little of it.

namespace odds {

// glibc keeps what is freed for later allocations: blocks under its mmap threshold, which rises to
// the size of the largest block it has unmapped (up to 32 MiB), stay resident in its arenas. After
// a search's tables of tens of megabytes are freed, the next game's, of other sizes, would be
// allocated beside them and a process making one game after another would keep every game's peak.
// Called where such tables have just been freed; elsewhere than glibc it does nothing.
void ReturnFreedMemory() noexcept;

// glibc gives threads arenas of their own, up to eight per core, and each keeps what its threads
// freed: a search on every core of a large machine, whose threads each make their share's tables
// step after step, would hold the leavings of an arena per thread (joker poker's three tiers on
// 15 threads peaked at 268 MiB, at 214 MiB with four arenas). For a program that runs such searches,
// at its start: its threads then share four arenas, whose locks they seldom meet, for they
// allocate once a share. Elsewhere than glibc it does nothing.
void LimitAllocatorArenas() noexcept;

}  // namespace odds
