// The browser benchmarks' options: `--name value` pairs on the command line.
const args = process.argv.slice(2);

export const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
