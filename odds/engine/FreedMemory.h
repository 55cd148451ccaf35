#pragma once
// Giving the memory of large structures freed back to the system at once.

namespace odds {

// glibc keeps what is freed for later allocations: blocks under its mmap threshold, which rises to
// the size of the largest block it has unmapped (up to 32 MiB), stay resident in its arenas. After
// a search's tables of tens of megabytes are freed, the next game's, of other sizes, would be
// allocated beside them and a process making one game after another would keep every game's peak.
// Called where such tables have just been freed; elsewhere than glibc it does nothing.
void ReturnFreedMemory() noexcept;

}  // namespace odds
