#pragma once

/// Where the machine has no graphics card and draws in software, its renderer starts a drawing thread for every core
/// and wakes each of them at every flush, and the drawing thread pays for the waking, frame after frame. A
/// phone-sized picture gives a few of them all they can do (never more than the machine has cores), and a player's own
/// choice of the number stands. Asked before anything loads the driver, which reads the number once, as it starts;
/// the window and every offscreen context ask alike, so that a picture drawn offscreen costs what the window's does.
void AskForFewerSoftwareDrawingThreads();
