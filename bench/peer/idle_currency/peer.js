// The peer side of the idle-currency comparison: the same amounts and the
// same workload as idle_currency_peer.cpp, on the peer library's decimal.
'use strict';
const fs = require('fs');
const path = require('path');
const lib = require(path.join(__dirname, 'node_modules', 'break_infinity.js'));
const Decimal = lib.default || lib.Decimal || lib;

const ROUNDS = 7;
const amounts = fs.readFileSync(process.argv[2], 'utf8').split('\n').filter((l) => l !== '').map(Number);
const values = amounts.map((a) => new Decimal(a));
const n = values.length;
values.push(values[0]);  // pairs (a[i], a[i + 1]) with no wrap in the loop

const LETTERS = 'abcdefghijklmnopqrstuvwxyz';
const PRIMITIVE = ['K', 'M', 'B', 'T'];

// The game's short form on the peer's mantissa (1 <= m < 10) and exponent:
// below 1000 the whole number, else m × 10^(e mod 3) with at most two
// decimals and the suffix of the multiple of 3.
function twoDecimals(x) {
  let text = x.toFixed(2);
  if (text.endsWith('0')) text = text.slice(0, text.endsWith('00') ? -3 : -1);
  return text;
}
function shortText(d) {
  const e = d.exponent;
  if (e < 3) {
    const v = d.toNumber();
    if (v < 0.001) return '0';
    const whole = Math.round(v);
    return whole === 0 ? '' : String(whole);
  }
  const shown = e - (e % 3);
  let text = twoDecimals(d.mantissa * Math.pow(10, e % 3));
  if (shown <= 12) return text + PRIMITIVE[shown / 3 - 1];
  if (shown <= 480) {
    const k = (shown - 15) / 3;
    return text + LETTERS[Math.floor(k / 26)] + LETTERS[k % 26];
  }
  return text + '+e' + shown;
}

function time(name, passes, pass) {
  let best = Infinity;
  let checksum = 0;
  for (let p = 0; p < passes; ++p) pass();  // warm the compiler up
  for (let round = 0; round < ROUNDS; ++round) {
    checksum = 0;
    const start = process.hrtime.bigint();
    for (let p = 0; p < passes; ++p) checksum += pass();
    const elapsed = Number(process.hrtime.bigint() - start);
    best = Math.min(best, elapsed / (passes * n));
  }
  console.log(`peer ${name} ${best.toFixed(3)} ns/op checksum ${checksum}`);
}

time('add', 1000, () => {
  let sum = 0;
  for (let i = 0; i < n; ++i) sum += values[i].add(values[i + 1]).exponent;
  return sum;
});
time('multiply', 1000, () => {
  let sum = 0;
  for (let i = 0; i < n; ++i) sum += values[i].mul(values[i + 1]).exponent;
  return sum;
});
time('divide', 1000, () => {
  let sum = 0;
  for (let i = 0; i < n; ++i) sum += values[i].div(values[i + 1]).exponent;
  return sum;
});
time('compare', 1000, () => {
  let sum = 0;
  for (let i = 0; i < n; ++i) sum += values[i].cmp(values[i + 1]);
  return sum;
});
time('short_text', 50, () => {
  let sum = 0;
  for (let i = 0; i < n; ++i) sum += shortText(values[i]).length;
  return sum;
});
// The peer's own saved form: toString ("1.5e+45", or the plain number below
// 1e21), whose first character is the leading digit, and fromString.
time('save_write', 50, () => {
  let sum = 0;
  for (let i = 0; i < n; ++i) sum += values[i].toString().charCodeAt(0) - 48;
  return sum;
});
const texts = values.slice(0, n).map((v) => v.toString());
time('save_read', 50, () => {
  let sum = 0;
  for (let i = 0; i < n; ++i) sum += Decimal.fromString(texts[i]).exponent;
  return sum;
});
