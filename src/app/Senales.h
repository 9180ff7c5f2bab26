#pragma once

// A request to end the program from outside (SIGTERM from a logout or a
// `kill`, SIGHUP from a closed terminal) ends the event loop in order, so
// that what the program does on its way out (keeping values left unsaved)
// runs. Where there are no such signals, nothing.
void terminarEnOrdenConSenales();
