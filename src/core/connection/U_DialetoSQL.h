#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "U_TiposBasicos.h"

// How the program reaches the database (the INI's TIPOCONECTOR).
enum TTipoConectorBD { tcbdDOA, tcbdDBX, tcbdODAC };
// The database kind whose SQL the dialect functions write (the INI's TIPOBD).
enum TTipoBD { bdOracle, bdPostgreSQL, bdMSSQL };
// How NOMEBANCO is read (the INI's TIPOLOGONDATABASE).
enum TTipoLogonDataBase { ldbTNSNames, ldbStringConnection };
// Target of CastBD.
enum TTipoCast { tcBigInt, tcString, tcCurrency, tcInteger };

// SQL literals and fragments in the dialect of each database kind. Every value
// from outside that enters a statement goes through these functions.
// Unsupported requests raise EVorstalDBAlert.
class TDialetoSQL {
  public:
    // --- Names of the enumerations (exact match; an unknown name raises) ---
    // "ToSring"/"StrinTo": to/from string; the names are kept as the system spells them.
    static QString TipoConectorBDToSring(TTipoConectorBD Tipo);
    static TTipoConectorBD StrinToTipoConectorBD(const QString& Nome);
    static QString TipoBDToString(TTipoBD Tipo);
    static TTipoBD StringToTipoBD(const QString& Nome);
    static QString TipoLogonDataBaseToSring(TTipoLogonDataBase Tipo);
    static TTipoLogonDataBase StrinToTipoLogonDataBase(const QString& Nome);

    // --- Literals ---
    // "null" for an empty value (or "0" with TratarZeroComoNulo); otherwise the
    // value as a quoted text literal (inner quotes doubled) or as it is.
    static QString TratarValorNulo(const QString& Valor, bool ColocarAspas = true,
                                   bool TratarZeroComoNulo = false);
    // The value as a quoted text literal, inner quotes doubled; an empty text is null.
    static QString Texto(const QString& Valor) { return TratarValorNulo(Valor, true, false); }
    // Number literal with exactly CasasDecimais decimals and "." rounded half away from zero;
    // CasasDecimais <= 0 raises. Up to four decimals the value first passes through the
    // four-decimal currency type; more decimals (or a value past the currency's range) are
    // rounded from the value's shortest decimal form, so every decimal asked is kept.
    static QString FloatToSQL(double Numero, int CasasDecimais);
    // Number literal with "." at a numeric column's scale: FloatToSQL's.
    static QString DecimaisToSQL(double Numero, int Casas);
    // A typed number ("-1234,567891", decimal comma, no thousands separators) as a literal with
    // at most Casas decimals, rounded half away from zero, exactly; empty when not a number.
    static QString TextoDecimalToSQL(const QString& Texto, int Casas);
    // "null" for the empty date (null, invalid or 30/12/1899).
    static QString DataToSQL(TTipoBD Tipo, const QDate& Data);
    static QString DataHoraToSQL(TTipoBD Tipo, const QDateTime& DataHora);
    // The expression DataToSQL and DataHoraToSQL write around the quoted text of the date
    // (TextoData, TextoDataHora), around `Valor` instead: a bind parameter's marker ("$3").
    static QString DataParametro(TTipoBD Tipo, const QString& Valor);
    static QString DataHoraParametro(TTipoBD Tipo, const QString& Valor);
    static QString TextoData(const QDate& Data);
    static QString TextoDataHora(const QDateTime& DataHora);
    static QString DateToDateSQL(TTipoBD Tipo, const QDate& Data);
    static QString DateTimeToDateTimeSQL(TTipoBD Tipo, const QDateTime& DataHora);
    static QString SQLDataToString(TTipoBD Tipo, const QString& Campo);
    static QString CampoDateToDateSQL(TTipoBD Tipo, const QString& Campo);
    static QString FuncaoSQLDataBetweenBD(TTipoBD Tipo, const QString& ACampo,
                                          const QDateTime& ADataInicial,
                                          const QDateTime& ADataFinal);

    // --- Dialect fragments ---
    static QString RestringirLinhas(TTipoBD Tipo, const QString& strSQL, int numLinhas);
    // The query's rows ordered by its first column, ascending, nulls first (as the client
    // dataset orders them); texts by the database's collation.
    static QString OrdenarPelaPrimeiraColuna(TTipoBD Tipo, const QString& strSQL);
    static QString TimeToTimeBD(TTipoBD Tipo, const QString& ACampo);
    static QString ExtrairAnoBD(TTipoBD Tipo, const QString& Campo);
    static QString ExtrairMesBD(TTipoBD Tipo, const QString& Campo);
    static QString ExtrairDiaBD(TTipoBD Tipo, const QString& Campo);
    static QString FuncaoNullValueBD(TTipoBD Tipo, const QString& ACampo,
                                     const QString& ANullValue);
    static QString FuncaoNullValueBD(TTipoBD Tipo, const QString& ACampo, double ANullValue,
                                     int APrecisao);
    static QString FuncaoNullValueBD(TTipoBD Tipo, const QString& ACampo, qint64 ANullValue);
    static QString FuncaoUpperCaseBD(TTipoBD Tipo);
    static QString DataNowBD(TTipoBD Tipo);
    static QString SimboloConcatenarBD(TTipoBD Tipo);
    static QString FuncaoConcatenaCampoBD(TTipoBD Tipo, const QString& ACampo1,
                                          const QString& ACampo2, const QString& ACampoDivisor);
    static QString CampoToNumericBD(TTipoBD Tipo, const QString& ACampo);
    static QString CampoToVarCharBD(TTipoBD Tipo, const QString& ACampo);
    static QString CastBD(TTipoBD Tipo, const QString& Campo, TTipoCast TipoCast);
    static QString TipoCastToString(TTipoCast TipoCast, int Tamanho);
    static QString SubStrindBD(const QString& ACampo, int AInicio, int ALength, TTipoBD ATipoBD);
    static QString LengthBD(TTipoBD Tipo, const QString& ACampo);

    // --- Sequences: the sequence of TAB_X is SEQ_X ---
    static QString NomeSequencia(const QString& ATabela);
    static QString RetonarSQLIncSequenceBD(TTipoBD Tipo, const QString& ATabela);
    static QString RetornarGetSQLSequenceBD(TTipoBD Tipo, const QString& ATabela);
    static QString RetonarSQLIncSequenceOrfao(TTipoBD Tipo, const QString& NomeSequence);

    // --- Dictionary queries ---
    static QString SQLRetornarCamposPK(TTipoBD Tipo, const QString& NomeTabela);
    static QString SQLRetornarEstruturaTabela(TTipoBD Tipo, const QString& NomeTabela,
                                              const QString& pOwner);
    static QString SQLRetornarEstruturaTabelaBD(TTipoBD Tipo, const QString& NomeTabela);
    static QString SQLTabelaExiste(TTipoBD Tipo, const QString& NomeTabela);
    static QString SQLDataServidor(TTipoBD Tipo);
    static QString SQLDataHoraServidor(TTipoBD Tipo);
};
