@echo off
rem The Vantelorix demo: a year of daily transits for a made-up chart,
rem computed by the engine built into vantelorix.exe, and the report of
rem that table.
rem Runs from its own folder, wherever that is.
setlocal
cd /d "%~dp0"
vantelorix.exe demo\demo.vxc
if errorlevel 1 goto failed
vantelorix-report.exe demo-table.csv -o demo-report.html --csv demo-windows.csv --xlsx demo-table.xlsx --config demo\demo.vxc --events demo-events.csv --ics demo-events.ics
if errorlevel 1 goto failed
echo.
echo Written:
echo   %~dp0demo-table.csv        (the table; opens in a spreadsheet)
echo   %~dp0demo-report.html      (the report; opens in a browser, works offline)
echo   %~dp0demo-windows.csv      (the windows of each transit)
echo   %~dp0demo-table.xlsx       (the table, its windows and a chart as a workbook)
echo   %~dp0demo-events.csv       (when each transit enters orb, is exact, turns, leaves)
echo   %~dp0demo-events.ics       (the same as a calendar to import)
rem Started by a double-click, the window would close before it is read.
pause
exit /b 0
:failed
echo.
echo The demo failed; see the messages above.
pause
exit /b 1
