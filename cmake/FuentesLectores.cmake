# The sources the fuzz targets (fuzzing/) compile again with their checks, relative to src/:
# every file reader, and the database engine's layer with what the import calls on its source.
set(ULVERA_FUENTES_LECTORES
  core/FicheroSecuencial.cpp
  lists/mdlFuncionesListas.cpp
  notebook/mdlFicheroCuadernos.cpp
  registers/mdlAgendaFichero.cpp
  climate/frmActClima.cpp
  climate/frmActKOR.cpp
  climate/mdlClimaFicheros.cpp
  charts/curves/mdlFicherosGrafica.cpp
  exchange/mobileimport/mdlImpDAFELectura.cpp
  exchange/mobileimport/mdlImpDAFEImportacion.cpp
  exchange/export/mdlImportBD.cpp
  exchange/export/mdlExpImp.cpp
  exchange/export/mdlAct2CampCopia.cpp)
set(ULVERA_FUENTES_MOTOR core/BDatos.cpp core/Recordset.cpp core/DialectoSQL.cpp core/TransaccionBD.cpp
  core/bd/Conexion.cpp core/bd/Cursor.cpp core/bd/Mensajes.cpp core/bd/Semantica.cpp
  core/mdlValores.cpp core/mdlSQL.cpp parcels/mdlParcelas.cpp startup/mdlActualizaTablas.cpp)
