// The desktop integration library; its parts live in files of their own.
