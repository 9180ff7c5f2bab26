-- What the MSI has that wixl cannot write, added to the package wixl made
-- (scripts/instaladores-windows.sh runs each statement with msibuild -q):
-- the program folder on the machine's PATH and the windows a double-clicked
-- package shows. One statement a line; a line starting with -- is a comment.
--
-- The PATH: the folder appended to the machine's variable (=, *) and only it
-- taken off again when the program is removed (-), the other entries as
-- they were. A newer package over an older one removes the older's entry
-- before it adds its own, so there is one.
CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)
INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) VALUES ('ruta', '=-*PATH', '[~];[INSTALLDIR]', 'programa')
INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)
INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)
--
-- The windows of a package started by a double click (full interface): the
-- progress while it installs or removes, then its end, or the failure. With
-- /qn, /qb or /passive none of them shows.
CREATE TABLE `TextStyle` (`TextStyle` CHAR(72) NOT NULL, `FaceName` CHAR(32) NOT NULL, `Size` SHORT NOT NULL, `Color` LONG, `StyleBits` SHORT PRIMARY KEY `TextStyle`)
INSERT INTO `TextStyle` (`TextStyle`, `FaceName`, `Size`, `Color`, `StyleBits`) VALUES ('Texto', 'Segoe UI', 9, 0, 0)
INSERT INTO `TextStyle` (`TextStyle`, `FaceName`, `Size`, `Color`, `StyleBits`) VALUES ('Titulo', 'Segoe UI', 12, 0, 1)
INSERT INTO `Property` (`Property`, `Value`) VALUES ('DefaultUIFont', 'Texto')
CREATE TABLE `Dialog` (`Dialog` CHAR(72) NOT NULL, `HCentering` SHORT NOT NULL, `VCentering` SHORT NOT NULL, `Width` SHORT NOT NULL, `Height` SHORT NOT NULL, `Attributes` LONG, `Title` CHAR(128) LOCALIZABLE, `Control_First` CHAR(50) NOT NULL, `Control_Default` CHAR(50), `Control_Cancel` CHAR(50) PRIMARY KEY `Dialog`)
CREATE TABLE `Control` (`Dialog_` CHAR(72) NOT NULL, `Control` CHAR(50) NOT NULL, `Type` CHAR(20) NOT NULL, `X` SHORT NOT NULL, `Y` SHORT NOT NULL, `Width` SHORT NOT NULL, `Height` SHORT NOT NULL, `Attributes` LONG, `Property` CHAR(50), `Text` CHAR(0) LOCALIZABLE, `Control_Next` CHAR(50), `Help` CHAR(50) LOCALIZABLE PRIMARY KEY `Dialog_`, `Control`)
CREATE TABLE `ControlEvent` (`Dialog_` CHAR(72) NOT NULL, `Control_` CHAR(50) NOT NULL, `Event` CHAR(50) NOT NULL, `Argument` CHAR(255) NOT NULL, `Condition` CHAR(255), `Ordering` SHORT PRIMARY KEY `Dialog_`, `Control_`, `Event`, `Argument`, `Condition`)
CREATE TABLE `ControlCondition` (`Dialog_` CHAR(72) NOT NULL, `Control_` CHAR(50) NOT NULL, `Action` CHAR(50) NOT NULL, `Condition` CHAR(255) NOT NULL PRIMARY KEY `Dialog_`, `Control_`, `Action`, `Condition`)
CREATE TABLE `EventMapping` (`Dialog_` CHAR(72) NOT NULL, `Control_` CHAR(50) NOT NULL, `Event` CHAR(50) NOT NULL, `Attribute` CHAR(50) NOT NULL PRIMARY KEY `Dialog_`, `Control_`, `Event`)
-- While it works: what it does, the bar, and the step it is at. Modeless
-- (visible, minimizable), so that it stays while the work goes on.
INSERT INTO `Dialog` (`Dialog`, `HCentering`, `VCentering`, `Width`, `Height`, `Attributes`, `Title`, `Control_First`) VALUES ('Progreso', 50, 50, 300, 120, 5, '[ProductName]', 'Barra')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('Progreso', 'Instala', 'Text', 15, 15, 270, 30, 196611, '{\Titulo}Se instala [ProductName]; espere, por favor.')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('Progreso', 'Quita', 'Text', 15, 15, 270, 30, 196610, '{\Titulo}Se desinstala [ProductName]; espere, por favor.')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`) VALUES ('Progreso', 'Paso', 'Text', 15, 55, 270, 15, 196611)
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`) VALUES ('Progreso', 'Barra', 'ProgressBar', 15, 80, 270, 12, 65537)
INSERT INTO `ControlCondition` (`Dialog_`, `Control_`, `Action`, `Condition`) VALUES ('Progreso', 'Instala', 'Hide', 'REMOVE="ALL"')
INSERT INTO `ControlCondition` (`Dialog_`, `Control_`, `Action`, `Condition`) VALUES ('Progreso', 'Quita', 'Show', 'REMOVE="ALL"')
INSERT INTO `EventMapping` (`Dialog_`, `Control_`, `Event`, `Attribute`) VALUES ('Progreso', 'Paso', 'ActionText', 'Text')
INSERT INTO `EventMapping` (`Dialog_`, `Control_`, `Event`, `Attribute`) VALUES ('Progreso', 'Barra', 'SetProgress', 'Progress')
-- The end, said with one button (visible, modal, minimizable).
INSERT INTO `Dialog` (`Dialog`, `HCentering`, `VCentering`, `Width`, `Height`, `Attributes`, `Title`, `Control_First`, `Control_Default`, `Control_Cancel`) VALUES ('Fin', 50, 50, 300, 110, 7, '[ProductName]', 'Finalizar', 'Finalizar', 'Finalizar')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('Fin', 'Instalada', 'Text', 15, 15, 270, 45, 196611, '{\Titulo}[ProductName] quedó instalada. Está en el menú Inicio.')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('Fin', 'Desinstalada', 'Text', 15, 15, 270, 45, 196610, '{\Titulo}[ProductName] quedó desinstalada.')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('Fin', 'Finalizar', 'PushButton', 220, 80, 65, 17, 3, 'Finalizar')
INSERT INTO `ControlCondition` (`Dialog_`, `Control_`, `Action`, `Condition`) VALUES ('Fin', 'Instalada', 'Hide', 'REMOVE="ALL"')
INSERT INTO `ControlCondition` (`Dialog_`, `Control_`, `Action`, `Condition`) VALUES ('Fin', 'Desinstalada', 'Show', 'REMOVE="ALL"')
INSERT INTO `ControlEvent` (`Dialog_`, `Control_`, `Event`, `Argument`, `Condition`, `Ordering`) VALUES ('Fin', 'Finalizar', 'EndDialog', 'Return', '1', 1)
-- A failure: nothing was left changed (the installer undoes what it did).
INSERT INTO `Dialog` (`Dialog`, `HCentering`, `VCentering`, `Width`, `Height`, `Attributes`, `Title`, `Control_First`, `Control_Default`, `Control_Cancel`) VALUES ('Falla', 50, 50, 300, 110, 7, '[ProductName]', 'Finalizar', 'Finalizar', 'Finalizar')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('Falla', 'Texto', 'Text', 15, 15, 270, 45, 196611, '{\Titulo}La instalación de [ProductName] no terminó y el equipo quedó como estaba.')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('Falla', 'Finalizar', 'PushButton', 220, 80, 65, 17, 3, 'Finalizar')
INSERT INTO `ControlEvent` (`Dialog_`, `Control_`, `Event`, `Argument`, `Condition`, `Ordering`) VALUES ('Falla', 'Finalizar', 'EndDialog', 'Return', '1', 1)
-- The step the bar is at, in Spanish whatever the system's language.
CREATE TABLE `ActionText` (`Action` CHAR(72) NOT NULL, `Description` CHAR(0) LOCALIZABLE, `Template` CHAR(0) LOCALIZABLE PRIMARY KEY `Action`)
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('InstallValidate', 'Se comprueba lo que hace falta')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('RemoveExistingProducts', 'Se quita la versión anterior')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('RemoveFiles', 'Se quitan los archivos')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('InstallFiles', 'Se copian los archivos')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('RemoveShortcuts', 'Se quita el acceso del menú Inicio')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('CreateShortcuts', 'Se crea el acceso del menú Inicio')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('RemoveRegistryValues', 'Se quita el tipo de archivo .zep')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('WriteRegistryValues', 'Se registra el tipo de archivo .zep')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('RemoveEnvironmentStrings', 'Se quita la carpeta del programa de PATH')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('WriteEnvironmentStrings', 'Se agrega la carpeta del programa a PATH')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('RegisterProduct', 'Se registra el programa')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('PublishFeatures', 'Se registra el programa')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('PublishProduct', 'Se registra el programa')
INSERT INTO `ActionText` (`Action`, `Description`) VALUES ('UnpublishFeatures', 'Se quita el registro del programa')
INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('Progreso', 1299)
INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('Fin', -1)
INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('Falla', -3)
