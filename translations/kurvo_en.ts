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
    <message>
        <source>Чтение файла: %1 МБ. Esc — остановить</source>
        <translation>Reading the file: %1 MB. Esc stops</translation>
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
    <message>
        <source>Cannot read %s</source>
        <translation>Cannot read %s</translation>
    </message>
    <message>
        <source>Cannot write %s</source>
        <translation>Cannot write %s</translation>
    </message>
    <message>
        <source>%s: the text is not UTF-8</source>
        <translation>%s: the text is not UTF-8</translation>
    </message>
    <message>
        <source>%s is not a number</source>
        <translation>%s is not a number</translation>
    </message>
    <message>
        <source>%s is not a finite number</source>
        <translation>%s is not a finite number</translation>
    </message>
    <message>
        <source>%s is beyond the range of 80-bit numbers</source>
        <translation>%s is beyond the range of 80-bit numbers</translation>
    </message>
    <message>
        <source>%s: a value is missing</source>
        <translation>%s: a value is missing</translation>
    </message>
    <message>
        <source>%s: the line holds one value, not x and y</source>
        <translation>%s: the line holds one value, not x and y</translation>
    </message>
    <message>
        <source>%s: a third value; a line holds x and y</source>
        <translation>%s: a third value; a line holds x and y</translation>
    </message>
    <message>
        <source>%s holds no points</source>
        <translation>%s holds no points</translation>
    </message>
    <message>
        <source>%s: the lesson is not JSON</source>
        <translation>%s: the lesson is not JSON</translation>
    </message>
    <message>
        <source>%s: a lesson is a JSON object</source>
        <translation>%s: a lesson is a JSON object</translation>
    </message>
    <message>
        <source>%s: an unknown format of lesson files; this Kurvo reads format 1</source>
        <translation>%s: an unknown format of lesson files; this Kurvo reads format 1</translation>
    </message>
    <message>
        <source>%s is missing</source>
        <translation>%s is missing</translation>
    </message>
    <message>
        <source>%s: an unknown field</source>
        <translation>%s: an unknown field</translation>
    </message>
    <message>
        <source>%s must be a text</source>
        <translation>%s must be a text</translation>
    </message>
    <message>
        <source>%s must be a text, or an object of texts &quot;ru&quot; and &quot;en&quot;</source>
        <translation>%s must be a text, or an object of texts &quot;ru&quot; and &quot;en&quot;</translation>
    </message>
    <message>
        <source>%s must be an object</source>
        <translation>%s must be an object</translation>
    </message>
    <message>
        <source>%s must be a list</source>
        <translation>%s must be a list</translation>
    </message>
    <message>
        <source>%s must be true or false</source>
        <translation>%s must be true or false</translation>
    </message>
    <message>
        <source>%s must be a whole number of milliseconds from 0 to 2000</source>
        <translation>%s must be a whole number of milliseconds from 0 to 2000</translation>
    </message>
    <message>
        <source>%s is not a basis: monomial, scaled, chebyshev or legendre</source>
        <translation>%s is not a basis: monomial, scaled, chebyshev or legendre</translation>
    </message>
    <message>
        <source>%s: the text has a line break; it must be one line</source>
        <translation>%s: the text has a line break; it must be one line</translation>
    </message>
    <message>
        <source>%s must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN &lt; XMAX and YMIN &lt; YMAX</source>
        <translation>%s must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN &lt; XMAX and YMIN &lt; YMAX</translation>
    </message>
    <message>
        <source>Границы увеличенной области вне диапазона чисел</source>
        <translation>The zoomed box has a bound beyond the range of numbers</translation>
    </message>
    <message>
        <source>Увеличенная область пуста или перевёрнута</source>
        <translation>The zoomed box is empty or inverted</translation>
    </message>
    <message>
        <source>Увеличенная область уже, чем числа различимы на точках рисунка</source>
        <translation>The zoomed box is narrower than numbers can tell apart on the picture&apos;s pixels</translation>
    </message>
    <message>
        <source>%s: the text is not UTF-16</source>
        <translation>%s: the text is not UTF-16</translation>
    </message>
    <message>
        <source>%s is the limit of a points file; the file goes on past it</source>
        <translation>%s is the limit of a points file; the file goes on past it</translation>
    </message>
    <message>
        <source>The points have no value between them</source>
        <translation>The points have no value between them</translation>
    </message>
    <message>
        <source>%s is not a method; kurvo --help lists them</source>
        <translation>%s is not a method; kurvo --help lists them</translation>
    </message>
    <message>
        <source>Флетчер — Ривс</source>
        <translation>Fletcher–Reeves</translation>
    </message>
    <message>
        <source>Наискорейший спуск</source>
        <translation>Steepest descent</translation>
    </message>
</context>
<context>
    <name>kurvo::AboutBox</name>
    <message>
        <source>Приближение функции многочленом по методу наименьших квадратов: метод сопряжённых градиентов Флетчера–Ривса в 80-битной арифметике.</source>
        <translation>Fits a least-squares polynomial to a function: the Fletcher–Reeves conjugate-gradient method in 80-bit arithmetic.</translation>
    </message>
    <message>
        <source>Лицензия GPL-3.0-or-later: GNU GPL версии 3 или любой более поздней версии &lt;https://gnu.org/licenses/gpl.html&gt;.
Это свободная программа: её можно изменять и распространять.
Никаких гарантий в пределах, допускаемых законом.</source>
        <translation>License GPL-3.0-or-later: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.</translation>
    </message>
    <message>
        <source>О программе Kurvo</source>
        <translation>About Kurvo</translation>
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
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Забыть все Пуски этого сеанса</source>
        <translation>Forget every Start of this session</translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>Сохранить таблицу…</source>
        <translation>Save table…</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>итераций</source>
        <translation>iterations</translation>
    </message>
    <message>
        <source>остановка</source>
        <translation>stop</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>κ₂</source>
        <translation>κ₂</translation>
    </message>
    <message>
        <source>%1, %2, n = %3, eps = %4: %5</source>
        <translation>%1, %2, n = %3, eps = %4: %5</translation>
    </message>
    <message>
        <source>m &lt; eps</source>
        <translation>m &lt; eps</translation>
    </message>
    <message>
        <source>%1 итерация, m ≥ eps</source>
        <translation>%1 iterations, m ≥ eps</translation>
    </message>
    <message>
        <source>шаг ничего не меняет</source>
        <translation>the step changes nothing</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Сохранить таблицу</source>
        <translation>Save table</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
</context>
<context>
    <name>kurvo::Exports</name>
    <message>
        <source>Рисунок PNG, 641 × 529 (*.png)</source>
        <translation>PNG picture, 641 × 529 (*.png)</translation>
    </message>
    <message>
        <source>Рисунок PNG, в %1 раза крупнее, %2 × %3 (*.png)</source>
        <translation>PNG picture, %1 times as large, %2 × %3 (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG, чёткий при любом размере (*.svg)</source>
        <translation>SVG picture, sharp at any size (*.svg)</translation>
    </message>
    <message>
        <source>Документ PDF, одна страница (*.pdf)</source>
        <translation>PDF document, one page (*.pdf)</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Сохранить итерации</source>
        <translation>Save iterations</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
</context>
<context>
    <name>kurvo::FitOnShow</name>
    <message>
        <source>итерация K = %1</source>
        <translation>iteration K = %1</translation>
    </message>
    <message>
        <source>p* — оптимум МНК</source>
        <translation>p* — least-squares optimum</translation>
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
        <source>Остановка: m &lt; eps, итераций: %1</source>
        <translation>Stopped: m &lt; eps after %1 iterations</translation>
    </message>
    <message>
        <source>Остановка: %1 итерация, m ≥ eps</source>
        <translation>Stopped: %1 iterations, m ≥ eps</translation>
    </message>
    <message>
        <source>Остановка: в 80 битах шаг ничего не меняет (K = %1)</source>
        <translation>Stopped: no step changes anything at 80 bits (K = %1)</translation>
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
        <source>κ ≥ 2⁶⁴: в 80 битах часть направлений не видна</source>
        <translation>κ ≥ 2⁶⁴: some directions are invisible at 80 bits</translation>
    </message>
    <message>
        <source>Сохранять пока нечего: рисунок появится после «рисовать» или «Пуск»</source>
        <translation>Nothing to save yet: the picture comes with “Draw” or “Start”</translation>
    </message>
    <message>
        <source>Итерация K = %1   сумма квадратов отклонений E = %2</source>
        <translation>Iteration K = %1   sum of squared deviations E = %2</translation>
    </message>
    <message>
        <source>норма градиента |∇E| = %1   изменение m = %2</source>
        <translation>gradient norm |∇E| = %1   change m = %2</translation>
    </message>
    <message>
        <source>κ мало: метод сопряжённых градиентов сходится почти за n + 1 шагов</source>
        <translation>κ is small: conjugate gradients converge in about n + 1 steps</translation>
    </message>
    <message>
        <source>κ велико: округление тормозит метод сопряжённых градиентов, шагов больше n + 1</source>
        <translation>κ is large: rounding slows conjugate gradients down, more than n + 1 steps</translation>
    </message>
    <message>
        <source>E = %1   среднеквадратичное отклонение = %2</source>
        <translation>E = %1   root-mean-square deviation = %2</translation>
    </message>
    <message>
        <source>max|f − p| = %1   E с коэффициентами, округлёнными до сотых, = %2</source>
        <translation>max|f − p| = %1   E with the coefficients rounded to hundredths = %2</translation>
    </message>
    <message>
        <source>число обусловленности κ₂(VᵀV) = %1</source>
        <translation>condition number κ₂(VᵀV) = %1</translation>
    </message>
    <message>
        <source>max|y − p| = %1   E с коэффициентами, округлёнными до сотых, = %2</source>
        <translation>max|y − p| = %1   E with the coefficients rounded to hundredths = %2</translation>
    </message>
    <message>
        <source>число обусловленности κ₂(VᵀV) в базисе %1 = %2</source>
        <translation>condition number κ₂(VᵀV) in the basis %1 = %2</translation>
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
    <message>
        <source>K — номер итерации, их не больше %1</source>
        <translation>K: the number of the iteration, at most %1</translation>
    </message>
    <message>
        <source>E — сумма квадратов отклонений p от приближаемых значений по всем точкам: её и делает малой итерация</source>
        <translation>E: the sum of the squared deviations of p from the values fitted, over all points: what the iteration makes small</translation>
    </message>
    <message>
        <source>|∇E| — длина градиента E по коэффициентам; в оптимуме она равна нулю</source>
        <translation>|∇E|: the length of the gradient of E with respect to the coefficients; zero at the optimum</translation>
    </message>
    <message>
        <source>m — насколько сдвинулись коэффициенты за итерацию, относительно их нормы; итерации идут, пока m ≥ eps</source>
        <translation>m: how far the coefficients moved in the iteration, relative to their norm; the iteration goes on while m ≥ eps</translation>
    </message>
    <message>
        <source>среднеквадратичное отклонение — √(E / число точек)</source>
        <translation>root-mean-square deviation: √(E / number of points)</translation>
    </message>
    <message>
        <source>max|f − p|, max|y − p| — наибольшее по точкам отклонение p от приближаемых значений</source>
        <translation>max|f − p|, max|y − p|: the largest deviation of p from the values fitted, over the points</translation>
    </message>
    <message>
        <source>E с коэффициентами, округлёнными до сотых, — E многочлена, как его пишет строка p(x) над панелью</source>
        <translation>E with the coefficients rounded to hundredths: E of the polynomial as the line p(x) above the panel writes it</translation>
    </message>
    <message>
        <source>E* — наименьшее E, какое даёт многочлен степени n на тех же точках: оптимум МНК, вычисленный точно</source>
        <translation>E*: the least E that a polynomial of degree n reaches on the same points: the least-squares optimum, computed exactly</translation>
    </message>
    <message>
        <source>(E − E*)/E* — на какую долю E* сумма E выше оптимума; 0 — оптимум достигнут</source>
        <translation>(E − E*)/E*: by what fraction of E* the fit&apos;s E lies above the optimum; 0 at the optimum</translation>
    </message>
    <message>
        <source>E − E* — на сколько E выше оптимума, точно по коэффициентам; при E* = 0 доля (E − E*)/E* ничего не говорит</source>
        <translation>E − E*: how far E lies above the optimum, exactly from the coefficients; with E* = 0 the fraction (E − E*)/E* tells nothing</translation>
    </message>
    <message>
        <source>κ₂(VᵀV) — число обусловленности нормальной матрицы, отношение наибольшей кривизны E к наименьшей: чем оно больше, тем сильнее округление мешает итерации</source>
        <translation>κ₂(VᵀV): the condition number of the normal matrix, the ratio of the steepest to the flattest curvature of E: the larger it is, the more rounding hinders the iteration</translation>
    </message>
    <message>
        <source>p — многочлен в степенях x, коэффициенты с 4 значащими цифрами; «Копировать» даёт их все с 21 цифрой</source>
        <translation>p: the polynomial in powers of x, its coefficients to 4 significant digits; Copy gives all of them to 21 digits</translation>
    </message>
    <message>
        <source>p — тот же многочлен в базисе итерации, t = (2x − C − D)/(D − C); «Копировать» даёт его коэффициенты с 21 цифрой</source>
        <translation>p: the same polynomial in the basis of the iteration, t = (2x − C − D)/(D − C); Copy gives its coefficients to 21 digits</translation>
    </message>
    <message>
        <source>минимум E* данных, как они записаны, = %1</source>
        <translation>minimum E* of the data as written = %1</translation>
    </message>
    <message>
        <source>минимум E* = %1</source>
        <translation>minimum E* = %1</translation>
    </message>
    <message>
        <source>E напечатанного p — E многочлена в степенях x, как его печатают и копируют: каждый коэффициент округлён до 80 бит, E вычислено точно</source>
        <translation>E of the printed p: E of the polynomial in powers of x as it is printed and copied, each coefficient rounded to 80 bits, E computed exactly</translation>
    </message>
    <message>
        <source>E напечатанного p = %1 (E подбора = %2): округление коэффициентов при степенях x до 80 бит меняет многочлен</source>
        <translation>E of the printed p = %1 (E of the fit = %2): rounding the coefficients of the powers of x to 80 bits changes the polynomial</translation>
    </message>
</context>
<context>
    <name>kurvo::LanguageChoice</name>
    <message>
        <source>Язык:</source>
        <translation>Language:</translation>
    </message>
</context>
<context>
    <name>kurvo::LessonControls</name>
    <message>
        <source>Открыть урок</source>
        <translation>Open lesson</translation>
    </message>
    <message>
        <source>Уроки Kurvo (*.kurvo);;Все файлы (*)</source>
        <translation>Kurvo lessons (*.kurvo);;All files (*)</translation>
    </message>
    <message>
        <source>Сохранить урок</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>Уроки Kurvo (*.kurvo)</source>
        <translation>Kurvo lessons (*.kurvo)</translation>
    </message>
</context>
<context>
    <name>kurvo::LessonMenus</name>
    <message>
        <source>Урок</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>Название:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Заметка для класса:</source>
        <translation>Note for the class:</translation>
    </message>
</context>
<context>
    <name>kurvo::LineSearchChart</name>
    <message>
        <source>Kurvo — поиск шага</source>
        <translation>Kurvo — line search</translation>
    </message>
    <message>
        <source>шаг α вдоль направления Dir</source>
        <translation>step α along the direction Dir</translation>
    </message>
    <message>
        <source>φ(α) − E(X)</source>
        <translation>φ(α) − E(X)</translation>
    </message>
    <message>
        <source>Поиск шага итерации K = %1</source>
        <translation>Line search of iteration K = %1</translation>
    </message>
    <message>
        <source>Поиск шага</source>
        <translation>Line search</translation>
    </message>
    <message>
        <source>E(X − Dir) = %1   E(X) = %2   E(X + Dir) = %3</source>
        <translation>E(X − Dir) = %1   E(X) = %2   E(X + Dir) = %3</translation>
    </message>
    <message>
        <source>шаг α (вершина параболы) = %1   точный минимум α* = %2</source>
        <translation>step α (the parabola&apos;s vertex) = %1   exact minimiser α* = %2</translation>
    </message>
    <message>
        <source>вычисляется…</source>
        <translation>being computed…</translation>
    </message>
    <message>
        <source>относительная разница |α − α*|/|α*| = %1</source>
        <translation>relative difference |α − α*|/|α*| = %1</translation>
    </message>
    <message>
        <source>Эта разница — в пределах нескольких шагов чисел: шаг α задан округлением, а не E.</source>
        <translation>This difference is within a few spacings of the numbers: the step α is set by rounding, not by E.</translation>
    </message>
    <message>
        <source>φ(α) в 80 битах</source>
        <translation>φ(α) at 80 bits</translation>
    </message>
    <message>
        <source>парабола</source>
        <translation>parabola</translation>
    </message>
    <message>
        <source>пробы</source>
        <translation>probes</translation>
    </message>
    <message>
        <source>вершина α</source>
        <translation>vertex α</translation>
    </message>
    <message>
        <source>точный α*</source>
        <translation>exact α*</translation>
    </message>
    <message>
        <source>E(X − Dir) − E(X + Dir) = %1; шаг чисел у E(X ± Dir) = %2</source>
        <translation>E(X − Dir) − E(X + Dir) = %1; spacing of the numbers at E(X ± Dir) = %2</translation>
    </message>
</context>
<context>
    <name>kurvo::MainMenu</name>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Уроки</source>
        <translation>&amp;Lessons</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Открыть точки…</source>
        <translation>Open points…</translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Сохранить итерации (CSV)…</source>
        <translation>Save iterations (CSV)…</translation>
    </message>
    <message>
        <source>Открыть урок…</source>
        <translation>Open lesson…</translation>
    </message>
    <message>
        <source>Сохранить урок…</source>
        <translation>Save lesson…</translation>
    </message>
    <message>
        <source>Недавние уроки</source>
        <translation>Recent lessons</translation>
    </message>
    <message>
        <source>Исходный масштаб</source>
        <translation>Specified view</translation>
    </message>
    <message>
        <source>Режим лекции: толстые линии</source>
        <translation>Lecture mode: thick lines</translation>
    </message>
    <message>
        <source>Колесо мыши увеличивает, перетаскивание сдвигает, Shift + перетаскивание увеличивает рамку, + и − с клавиатуры</source>
        <translation>The mouse wheel zooms, dragging moves, Shift + drag zooms into a box, + and − from the keyboard</translation>
    </message>
</context>
<context>
    <name>kurvo::MethodChoice</name>
    <message>
        <source>Метод:</source>
        <translation>Method:</translation>
    </message>
    <message>
        <source>Метод итерации: шаг к минимуму E вдоль направления, затем новое направление −∇E + β·(прежнее), β по правилу метода</source>
        <translation>The method of the iteration: a step to the minimum of E along the direction, then the new direction −∇E + β·(the last one), β by the method&apos;s rule</translation>
    </message>
</context>
<context>
    <name>kurvo::PointsControls</name>
    <message>
        <source>Точки…</source>
        <translation>Points…</translation>
    </message>
    <message>
        <source>Приближать точки x, y из текстового файла (Ctrl+O, или перетащите файл на окно)</source>
        <translation>Fit the x, y points of a text file (Ctrl+O, or drop the file onto the window)</translation>
    </message>
    <message>
        <source>точки: %1</source>
        <translation>points: %1</translation>
    </message>
    <message>
        <source>точки: файл не выбран</source>
        <translation>points: no file chosen</translation>
    </message>
    <message>
        <source>Точки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Текст (*.txt *.csv *.tsv *.dat);;Все файлы (*)</source>
        <translation>Text (*.txt *.csv *.tsv *.dat);;All files (*)</translation>
    </message>
    <message>
        <source>по файлу</source>
        <translation>as the file shows</translation>
    </message>
    <message>
        <source>точка</source>
        <translation>point</translation>
    </message>
    <message>
        <source>запятая</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>Десятичный разделитель:</source>
        <translation>Decimal separator:</translation>
    </message>
</context>
<context>
    <name>kurvo::ResidualsChart</name>
    <message>
        <source>Kurvo — остатки</source>
        <translation>Kurvo — residuals</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>y_k − p(x_k)</source>
        <translation>y_k − p(x_k)</translation>
    </message>
    <message>
        <source>итерация K = %1</source>
        <translation>iteration K = %1</translation>
    </message>
    <message>
        <source>итерация</source>
        <translation>iteration</translation>
    </message>
    <message>
        <source>оптимум p*</source>
        <translation>optimum p*</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Остатки в точках</source>
        <translation>Residuals at the points</translation>
    </message>
    <message>
        <source>итерация K = %1:   RMS = %2   max|·| = %3</source>
        <translation>iteration K = %1:   RMS = %2   max|·| = %3</translation>
    </message>
    <message>
        <source>оптимум p*:   RMS = %1   max|·| = %2</source>
        <translation>optimum p*:   RMS = %1   max|·| = %2</translation>
    </message>
</context>
<context>
    <name>kurvo::RunControls</name>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Пауза и продолжение подбора (F5; пробел, когда фокус не в поле ввода)</source>
        <translation>Pause and continue the fit (F5; Space when no entry box has the focus)</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Одна итерация, затем пауза; без подбора — пуск с паузой после первой итерации (F6; →, когда фокус не в поле ввода)</source>
        <translation>One iteration, then pause; with no fit running, a Start that pauses after its first iteration (F6; → when no entry box has the focus)</translation>
    </message>
    <message>
        <source>До конца</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>Подбор до конца без пауз (F7)</source>
        <translation>Run the fit to its end without pauses (F7)</translation>
    </message>
    <message>
        <source>Пауза, мс:</source>
        <translation>Pause, ms:</translation>
    </message>
    <message>
        <source>Сколько каждая итерация остаётся на экране, 0 … 2000 мс</source>
        <translation>How long each iteration stays on screen, 0 … 2000 ms</translation>
    </message>
    <message>
        <source>Итерация K:</source>
        <translation>Iteration K:</translation>
    </message>
    <message>
        <source>Показать итерацию K подбора: после подбора или на паузе</source>
        <translation>Show iteration K of the fit: after the fit or while it is paused</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>kurvo::RunViews</name>
    <message>
        <source>Сходимость и Пуски…</source>
        <translation>Convergence and runs…</translation>
    </message>
    <message>
        <source>Поиск шага…</source>
        <translation>Line search…</translation>
    </message>
    <message>
        <source>Как итерация выбирает шаг α: E вдоль направления, три пробы, парабола и точный минимум</source>
        <translation>How the iteration chooses its step α: E along the direction, the three probes, the parabola and the exact minimum</translation>
    </message>
    <message>
        <source>Остатки…</source>
        <translation>Residuals…</translation>
    </message>
    <message>
        <source>Отклонения y_k − p(x_k) в каждой точке</source>
        <translation>The residuals y_k − p(x_k) at every point</translation>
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
        <source>Базис:</source>
        <translation>Basis:</translation>
    </message>
    <message>
        <source>Базис коэффициентов итерации; t = (2x − C − D)/(D − C)</source>
        <translation>The basis of the iteration&apos;s coefficients; t = (2x − C − D)/(D − C)</translation>
    </message>
</context>
</TS>
