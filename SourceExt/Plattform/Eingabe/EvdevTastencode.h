// EvdevTastencode.h -- Linux key codes (evdev, X keycode - 8) to the DirectInput scan codes profiles store.
#pragma once

// 0 for keys without a code (media keys and the like). Codes 1..88 are the set-1 scan codes
// themselves; the keypad's decimal key reads 0x53 with Num Lock on and 179 (0xB3) with it off,
// as the Delete it then is; the extended keys follow the E0 table.
int DikAusEvdev(int evdevCode, bool numLock);
