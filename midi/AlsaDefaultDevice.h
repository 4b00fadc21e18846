#pragma once
// Whether ALSA's default device leads to the sound server, through ALSA's plugin for it, as on
// most desktops: opening it then waits for that server as long as the server's client library
// lets it, half a minute for one that takes the connection and does not answer.
typedef struct _snd_config snd_config_t;  // as ALSA declares it

// In the configuration given: the default PCM and the PCMs it plays into.
bool DefaultPcmIsSoundServer(snd_config_t* config);
// In the configuration an open of the device reads (the system's and the user's).
bool AlsaDefaultIsSoundServer();
