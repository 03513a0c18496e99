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
</context>
</TS>
