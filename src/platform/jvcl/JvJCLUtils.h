#pragma once
// The component pack's millisecond delay: waits while the program keeps
// processing its events (timers, painting, input).
void Delay(int MSecs);
