-- Common auxiliary database UCCmn.MDB: provinces, municipalities, districts, zones,
-- keyed message texts, application head and analysis definitions, climate columns,
-- reference codes of the mobile import and shared notebook layouts.

-- Version of the shipped lists and analysis sheets: a working copy with a lower one is replaced.
CREATE TABLE 0_VERSIONES (CODIGO TEXT(20), VALOR TEXT(50));

-- Keyed message texts.
CREATE TABLE LITERALES (CODLIT TEXT(20), DESCLIT LONGTEXT,
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CODLIT));

-- Provinces (two-digit INE code; pseudo codes begin with "-"), municipalities, districts.
-- CODINE is the three-digit INE municipality number without its check digit: the mobile
-- field-data files give the municipality in three characters and are matched on it.
CREATE TABLE B_PROVINCIAS (CODPROVINCIA TEXT(3), DESCPROVINCIA TEXT(50), CODCA TEXT(2),
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA));
CREATE TABLE B_TERMINOS (CODPROVINCIA TEXT(3), CODTERMINO TEXT(3), DESCTERMINO TEXT(100),
  CODCOMARCAPAC TEXT(3), CODINE TEXT(3),
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA, CODTERMINO));
CREATE TABLE B_COMARCAS (CODPROVINCIA TEXT(3), CODCOMARCAPAC TEXT(3), DESCCOMARCA TEXT(100),
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA, CODCOMARCAPAC));

-- Vulnerable zones: PreCodT = province-municipality-polygon prefix.
CREATE TABLE PZV (PreCodT TEXT(15), Zona SHORT);
CREATE TABLE ZV (Z SHORT, DZ TEXT(100), CONSTRAINT MiCampoRestringido PRIMARY KEY (Z));

-- The nineteen head data of an application (A01..A19).
CREATE TABLE X_APLIC (CODDATO TEXT(7), NORDEN SHORT, DESCDATO TEXT(100), FILADATO SHORT, POSXETI SHORT,
  LONGETI SHORT, POSXDATO SHORT, LONGDATO SHORT, TIPOENTRADA LONG, LISTAABIERTA YESNO, CAMPOAGENDA SHORT,
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO));

-- Analysis sheet definitions: the header model "ZMODELO" and every analysis type but the crop's own.
CREATE TABLE X_ANALISIS (TIPOMUESTREO TEXT(10), CODDATO TEXT(7), FILAETI SHORT, DESCDATO TEXT(100),
  POSXETI SHORT, LONGETI SHORT, FILADATO SHORT, POSXDATO SHORT, LONGDATO SHORT, TIPOENTRADA LONG,
  POSXDATO2 SHORT, LONGDATO2 SHORT, TIPOENTRADA2 LONG, CAMPOAGENDA SHORT, LISTAABIERTA YESNO,
  CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOMUESTREO, CODDATO));

-- Climate column catalogue: each CodDato names a column of DATOS in the data database.
CREATE TABLE X_CLIMA (NORDEN SHORT, CodDato TEXT(20), DesDato TEXT(100), CODQOMA TEXT(20), ValorMax SINGLE,
  CURVATIPO SHORT, CURVACOLOR LONG,
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CodDato));

-- Active-substance register codes (for the public register's search address).
CREATE TABLE 1MATERIAS_ACTIVAS (CODIGO TEXT(10), MATERIA_ACTIVA TEXT(100),
  CONSTRAINT MiCampoRestringido PRIMARY KEY (MATERIA_ACTIVA));

-- Offices of the alert network by province: DIRCORREO, or the column named as the crop.
CREATE TABLE Z_CORREOS (CODPROVINCIA TEXT(3), DIRCORREO TEXT(100), Horticolas TEXT(100), Arroz TEXT(100),
  Algodon TEXT(100), Olivo TEXT(100), Remolacha TEXT(100),
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA));

-- Reference codes of the mobile field-data program.
CREATE TABLE Z_zCULTIVOS (CODDAFE TEXT(10), CODULVERA TEXT(2), CULTIVO TEXT(50),
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDAFE));
CREATE TABLE Z_zCODIGOS (CODIGO TEXT(10), DESCRIPCION TEXT(100),
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CODIGO));

-- Notebook sheet layouts shared by every crop (sheets whose B_FICHAS_CE.COMUN is 1).
CREATE TABLE X_FICHAS_CE (CODIGO TEXT(20), NORDEN SHORT, COLUMNA SHORT, POSICION SHORT, TABLA TEXT(50),
  TIPODATO TEXT(20), CODDATO TEXT(50), INICARACT SHORT, MAXCARACT SHORT, ESCODIGO SHORT, DECODIGO SHORT,
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CODIGO, NORDEN));
CREATE TABLE CE_LINV (CODIGO TEXT(20), NORDEN SHORT, X0LIN SINGLE, Y0LIN TEXT(10), YFLIN TEXT(10),
  CONSTRAINT MiCampoRestringido PRIMARY KEY (CODIGO, NORDEN));
CREATE TABLE CE_LINH (CODIGO TEXT(20), NORDEN SHORT, X0LIN TEXT(10), Y0LIN TEXT(10), XFLIN TEXT(10));
CREATE TABLE CE_TEXT (CODIGO TEXT(20), NORDEN SHORT, TEXTO TEXT(100), COORX TEXT(10), LNGX TEXT(10), COORY SINGLE);
-- References from operation data to the columns of the treatment sheets.
CREATE TABLE CE_REF (NORDEN SHORT, CODIGOOPC TEXT(10), NODATO SHORT, CODDATO TEXT(50), CODDATO2 TEXT(50));
