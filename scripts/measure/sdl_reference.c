/* The yardstick for the kiosk's idle cost and start-up: a minimal SDL2 program that opens a
 * small window, presents one black frame, says so on standard error with the milliseconds
 * since it started, and then blocks in SDL_WaitEvent until it is closed or signalled. With
 * --exit it ends after the frame instead; with --full its window covers the display, as the
 * kiosk's does. Like the kiosk it draws straight into the window's framebuffer. */
#include <SDL.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

static double Milliseconds(const struct timespec* since) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)(now.tv_sec - since->tv_sec) * 1e3 + (double)(now.tv_nsec - since->tv_nsec) / 1e6;
}

int main(int argc, char** argv) {
  struct timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  int exitAfterFrame = 0, full = 0;
  for (int i = 1; i < argc; ++i) {
    exitAfterFrame |= strcmp(argv[i], "--exit") == 0;
    full |= strcmp(argv[i], "--full") == 0;
  }
  /* As the kiosk does on X11: the window's own framebuffer, no renderer behind it. */
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "sdl_reference: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect bounds = {0, 0, 64, 64};
  if (full && SDL_GetDisplayBounds(0, &bounds) != 0) bounds = (SDL_Rect){0, 0, 640, 480};
  SDL_Window* window =
      SDL_CreateWindow("reference", bounds.x, bounds.y, bounds.w, bounds.h, SDL_WINDOW_BORDERLESS);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
  if (surface == NULL) {
    fprintf(stderr, "sdl_reference: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(surface, NULL, 0);
  SDL_UpdateWindowSurface(window);
  fprintf(stderr, "sdl_reference: frame presented after %.1f ms\n", Milliseconds(&start));
  if (!exitAfterFrame) {
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
