// The page's side of the backend, in PageToolkit.js. It knows each element by the number it
// gave it when the element was made; texts cross as UTF-8.
#pragma once

extern "C" {
void page_open();
int page_create(const char* kind, int parent, const char* name, int left, int top, int width,
                int height, int fontPixels, const char* caption);
int page_create_grid(int parent, const char* name, int left, int top, int width, int height,
                     int fontPixels, int sunken, int fixedColumns);
void page_set_visible(int element, int visible);
void page_set_width(int element, int pixels);
void page_set_text(int element, const char* text);
// A copy the caller frees.
char* page_edit_text(int element);
void page_set_read_only(int element, int readOnly);
void page_prefer_digits(int element);
void page_label_for(int label, int edit);
void page_heading_of(int label, int grid);
// On screen, it and the boxes around it (1), or not (0).
int page_is_shown(int element);
int page_has_focus(int element);
void page_focus(int element);
void page_set_tab_order(const int* elements, int count);
void page_grid_shape(int grid, int rows, int columns, int rowHeight, int columnWidth);
void page_grid_set_cell(int grid, int column, int row, const char* text);
void page_form_close(int form);
// The two waits: the program is put aside while the browser runs (Asyncify) and resumes when
// a button is pressed (its element; the window's own for its close box) or the box is answered
// (1 for Yes).
int page_wait_press();
int page_show_box(const char* caption, const char* text, int icon, int yesNo);
void page_end(int failed);
}
