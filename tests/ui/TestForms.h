// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Creates Form1, Form2 and Form3 in the order the program does, and deletes them again.
void CreateForms();
void DeleteForms();
