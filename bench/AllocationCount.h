#pragma once
// The number of heap allocations the bench binary has made so far (operator new in every form).
long BenchAllocations();
