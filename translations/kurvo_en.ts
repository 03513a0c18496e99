<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>RunningCommand</name>
    <message>
        <source>Подбор: итерация %1. Esc — остановить</source>
        <translation>Fitting: iteration %1. Esc stops</translation>
    </message>
    <message>
        <source>Рисование: %1% отрезка. Esc — остановить</source>
        <translation>Drawing: %1% of the interval. Esc stops</translation>
    </message>
</context>
<context>
    <name>kurvo</name>
    <message>
        <source>Данные не введены</source>
        <translation>No data entered</translation>
    </message>
    <message>
        <source>not modified func_y</source>
        <translation>The coefficients A1 to A9 of f(x) were not changed</translation>
    </message>
    <message>
        <source>C &gt; D</source>
        <translation>C &gt; D</translation>
    </message>
    <message>
        <source>D - C &gt; 10</source>
        <translation>D - C &gt; 10</translation>
    </message>
    <message>
        <source>N &lt; n</source>
        <translation>N &lt; n</translation>
    </message>
    <message>
        <source>n &gt; 9</source>
        <translation>n &gt; 9</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Invalid floating point operation</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Floating point division by zero</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Floating point overflow</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <source>Range check error</source>
        <translation>Range check error</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid integer value</source>
        <translation>&apos;%s&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid floating point value</source>
        <translation>&apos;%s&apos; is not a valid floating point value</translation>
    </message>
</context>
<context>
    <name>kurvo::ConvergenceChart</name>
    <message>
        <source>Kurvo — сходимость</source>
        <translation>Kurvo — convergence</translation>
    </message>
    <message>
        <source>Сходимость к оптимуму МНК</source>
        <translation>Convergence to the least-squares optimum</translation>
    </message>
    <message>
        <source>итерация K</source>
        <translation>iteration K</translation>
    </message>
    <message>
        <source>log₁₀ значения</source>
        <translation>log₁₀ of the value</translation>
    </message>
    <message>
        <source>E − E*</source>
        <translation>E − E*</translation>
    </message>
    <message>
        <source>|∇E|</source>
        <translation>|∇E|</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>K = n + 1</source>
        <translation>K = n + 1</translation>
    </message>
    <message>
        <source>%1 при K = %2: %3 (log₁₀ = %4)</source>
        <translation>%1 at K = %2: %3 (log₁₀ = %4)</translation>
    </message>
    <message>
        <source>E − E*, %1</source>
        <translation>E − E*, %1</translation>
    </message>
    <message>
        <source>E − E*, %1 (прошлый Пуск)</source>
        <translation>E − E*, %1 (previous Start)</translation>
    </message>
</context>
<context>
    <name>kurvo::InsightPanel</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Коэффициенты p и p* с 21 значащей цифрой — для Python и Octave</source>
        <translation>The coefficients of p and p* to 21 significant digits, for Python and Octave</translation>
    </message>
    <message>
        <source>Оптимум</source>
        <translation>Optimum</translation>
    </message>
    <message>
        <source>Показать на рисунке оптимальный многочлен p*</source>
        <translation>Show the optimal polynomial p* on the picture</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Сходимость: E − E*, |∇E| и m по итерациям</source>
        <translation>Convergence: E − E*, |∇E| and m by iteration</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить рисунок как PNG (Ctrl+S)</source>
        <translation>Save the picture as PNG (Ctrl+S)</translation>
    </message>
    <message>
        <source>Итерация K = %1   E = %2</source>
        <translation>Iteration K = %1   E = %2</translation>
    </message>
    <message>
        <source>|∇E| = %1   m = %2</source>
        <translation>|∇E| = %1   m = %2</translation>
    </message>
    <message>
        <source>Остановка: m &lt; eps, итераций: %1</source>
        <translation>Stopped: m &lt; eps after %1 iterations</translation>
    </message>
    <message>
        <source>Остановка: 101 итерация, m ≥ eps</source>
        <translation>Stopped: 101 iterations, m ≥ eps</translation>
    </message>
    <message>
        <source>Остановка: в 80 битах шаг ничего не меняет (K = %1)</source>
        <translation>Stopped: no step changes anything at 80 bits (K = %1)</translation>
    </message>
    <message>
        <source>E* = %1   (E − E*)/E* = %2</source>
        <translation>E* = %1   (E − E*)/E* = %2</translation>
    </message>
    <message>
        <source>E*: вычисляется…</source>
        <translation>E*: being computed…</translation>
    </message>
    <message>
        <source>E*: не вычисляется для такой сетки или степени</source>
        <translation>E*: not computed for such a grid or degree</translation>
    </message>
    <message>
        <source>E*: не вычислено</source>
        <translation>E*: not computed</translation>
    </message>
    <message>
        <source>κ мало: CG сходится почти за n + 1 шагов</source>
        <translation>κ is small: CG converges in about n + 1 steps</translation>
    </message>
    <message>
        <source>κ велико: округление тормозит CG, шагов больше n + 1</source>
        <translation>κ is large: rounding slows CG, more than n + 1 steps</translation>
    </message>
    <message>
        <source>κ ≥ 2⁶⁴: в 80 битах часть направлений не видна</source>
        <translation>κ ≥ 2⁶⁴: some directions are invisible at 80 bits</translation>
    </message>
    <message>
        <source>E = %1   RMS = %2</source>
        <translation>E = %1   RMS = %2</translation>
    </message>
    <message>
        <source>max|f − p| = %1   E(2 знака) = %2</source>
        <translation>max|f − p| = %1   E(2 decimals) = %2</translation>
    </message>
    <message>
        <source>κ₂(VᵀV) = %1</source>
        <translation>κ₂(VᵀV) = %1</translation>
    </message>
    <message>
        <source>κ₂(VᵀV) в базисе %1 = %2</source>
        <translation>κ₂(VᵀV) in the basis %1 = %2</translation>
    </message>
    <message>
        <source>Далеко от оптимума: поможет базис %1</source>
        <translation>Far from the optimum: the basis %1 would help</translation>
    </message>
    <message>
        <source>Далеко от оптимума: поможет меньшее eps</source>
        <translation>Far from the optimum: a smaller eps would help</translation>
    </message>
    <message>
        <source>Остановлено пользователем</source>
        <translation>Stopped by the user</translation>
    </message>
    <message>
        <source>Устарело: данные или рисунок изменились после пуска</source>
        <translation>Outdated: the data or the picture changed since this Start</translation>
    </message>
</context>
<context>
    <name>kurvo::TForm1</name>
    <message>
        <source>Приближаемая функция:</source>
        <translation>Function to approximate:</translation>
    </message>
    <message>
        <source>на отрезке</source>
        <translation>interval</translation>
    </message>
    <message>
        <source>Точность:</source>
        <translation>Tolerance:</translation>
    </message>
    <message>
        <source>Координаты курсора:</source>
        <translation>Cursor position:</translation>
    </message>
    <message>
        <source>Ввести данные</source>
        <translation>Enter data</translation>
    </message>
    <message>
        <source>рисовать</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Язык:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>p* — оптимум МНК</source>
        <translation>p* — least-squares optimum</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Базис:</source>
        <translation>Basis:</translation>
    </message>
    <message>
        <source>Базис коэффициентов итерации; t = (2x − C − D)/(D − C)</source>
        <translation>The basis of the iteration&apos;s coefficients; t = (2x − C − D)/(D − C)</translation>
    </message>
</context>
</TS>
