// SPDX-License-Identifier: MIT
// What assistive technologies see of the program's own widgets: the pieces as push buttons
// whose actions do what the mouse buttons do, the picture boxes as a group of the controls
// they show or as a picture, the announcer as a notification, the help window as a dialog,
// and line edits that answer a screen reader at every offset of their text. It knows the
// widgets of every room of the interface, so the program installs it.
#pragma once

namespace pylko {

namespace accessibility {

// Installs the interfaces for the whole program. Call it once, before the windows are made;
// calling it again does nothing.
void install();

}  // namespace accessibility

}  // namespace pylko
