#pragma once

// Registers the windows of the shell that the main menu opens (the settings
// window...). Safe to call more than once; the main window calls it when it is
// created.
void RegistrarJanelasShell();
