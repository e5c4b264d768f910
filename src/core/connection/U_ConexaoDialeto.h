/*
 * Saves callers of the dialect functions from passing a database kind to each call. The object
 * holds one kind in tipoBD_, and each short overload adds it to the arguments and hands the call
 * to the TDialetoSQL overload of the same name. The short forms return SQL text or a fragment of
 * it and change nothing here, so the one piece of state is the kind. The forms taking a TDateTime
 * first turn it into the matching Qt value. Set the kind before asking for text, since a string
 * already built does not follow a later change.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "U_DialetoSQL.h"
#include "U_TiposBasicos.h"

// The dialect functions of a connection: those of TDialetoSQL, written for the
// connection's database kind (TipoBD).
class TConexaoDialeto : public TDialetoSQL {
  public:
    TTipoBD TipoBD() const { return tipoBD_; }
    // Affects the texts built from now on; nothing is kept per kind, so there is nothing else to
    // refresh.
    void SetTipoBD(TTipoBD Tipo) { tipoBD_ = Tipo; }

    using TDialetoSQL::CampoDateToDateSQL;
    using TDialetoSQL::CampoToNumericBD;
    using TDialetoSQL::CampoToVarCharBD;
    using TDialetoSQL::CastBD;
    using TDialetoSQL::DataHoraParametro;
    using TDialetoSQL::DataHoraToSQL;
    using TDialetoSQL::DataNowBD;
    using TDialetoSQL::DataParametro;
    using TDialetoSQL::DataToSQL;
    using TDialetoSQL::DateTimeToDateTimeSQL;
    using TDialetoSQL::DateToDateSQL;
    using TDialetoSQL::ExtrairAnoBD;
    using TDialetoSQL::ExtrairDiaBD;
    using TDialetoSQL::ExtrairMesBD;
    using TDialetoSQL::FuncaoConcatenaCampoBD;
    using TDialetoSQL::FuncaoNullValueBD;
    using TDialetoSQL::FuncaoSQLDataBetweenBD;
    using TDialetoSQL::FuncaoUpperCaseBD;
    using TDialetoSQL::LengthBD;
    using TDialetoSQL::OrdenarPelaPrimeiraColuna;
    using TDialetoSQL::RestringirLinhas;
    using TDialetoSQL::RetonarSQLIncSequenceBD;
    using TDialetoSQL::RetonarSQLIncSequenceOrfao;
    using TDialetoSQL::RetornarGetSQLSequenceBD;
    using TDialetoSQL::SimboloConcatenarBD;
    using TDialetoSQL::SQLRetornarCamposPK;
    using TDialetoSQL::SQLRetornarEstruturaTabela;
    using TDialetoSQL::SQLRetornarEstruturaTabelaBD;
    using TDialetoSQL::SubStrindBD;
    using TDialetoSQL::TimeToTimeBD;

    // The kind added in front makes this a two-argument call, which picks the base's overload and
    // not this one again. That works because of the using declarations above: a member of the same
    // name would otherwise hide the base's overloads and the call would not compile.
    QString DataToSQL(const QDate& Data) const { return DataToSQL(tipoBD_, Data); }
    QString DataParametro(const QString& Valor) const { return DataParametro(tipoBD_, Valor); }
    QString DataHoraParametro(const QString& Valor) const {
        return DataHoraParametro(tipoBD_, Valor);
    }
    // The time of day is dropped by ToQDate: 5 March 2024 14:30 gives the same text as the plain
    // date 5 March 2024.
    QString DataToSQL(const TDateTime& Data) const { return DataToSQL(tipoBD_, Data.ToQDate()); }
    QString DataHoraToSQL(const QDateTime& DataHora) const {
        return DataHoraToSQL(tipoBD_, DataHora);
    }
    // Keeps the time of day, unlike the date forms, which cut the value with ToQDate.
    QString DataHoraToSQL(const TDateTime& DataHora) const {
        return DataHoraToSQL(tipoBD_, DataHora.ToQDateTime());
    }
    QString DateToDateSQL(const QDate& Data) const { return DateToDateSQL(tipoBD_, Data); }
    QString DateToDateSQL(const TDateTime& Data) const {
        return DateToDateSQL(tipoBD_, Data.ToQDate());
    }
    QString DateTimeToDateTimeSQL(const QDateTime& DataHora) const {
        return DateTimeToDateTimeSQL(tipoBD_, DataHora);
    }
    QString DateTimeToDateTimeSQL(const TDateTime& DataHora) const {
        return DateTimeToDateTimeSQL(tipoBD_, DataHora.ToQDateTime());
    }
    QString CampoDateToDateSQL(const QString& Campo) const {
        return CampoDateToDateSQL(tipoBD_, Campo);
    }
    // Both ends go on as given, with their times; no order between them is checked here.
    QString FuncaoSQLDataBetweenBD(const QString& ACampo, const QDateTime& ADataInicial,
                                   const QDateTime& ADataFinal) const {
        return FuncaoSQLDataBetweenBD(tipoBD_, ACampo, ADataInicial, ADataFinal);
    }
    QString FuncaoSQLDataBetweenBD(const QString& ACampo, const TDateTime& ADataInicial,
                                   const TDateTime& ADataFinal) const {
        return FuncaoSQLDataBetweenBD(tipoBD_, ACampo, ADataInicial.ToQDateTime(),
                                      ADataFinal.ToQDateTime());
    }

    QString RestringirLinhas(const QString& strSQL, int numLinhas) const {
        return RestringirLinhas(tipoBD_, strSQL, numLinhas);
    }
    QString OrdenarPelaPrimeiraColuna(const QString& strSQL) const {
        return OrdenarPelaPrimeiraColuna(tipoBD_, strSQL);
    }
    QString TimeToTimeBD(const QString& ACampo) const { return TimeToTimeBD(tipoBD_, ACampo); }
    QString ExtrairAnoBD(const QString& Campo) const { return ExtrairAnoBD(tipoBD_, Campo); }
    QString ExtrairMesBD(const QString& Campo) const { return ExtrairMesBD(tipoBD_, Campo); }
    QString ExtrairDiaBD(const QString& Campo) const { return ExtrairDiaBD(tipoBD_, Campo); }
    QString FuncaoNullValueBD(const QString& ACampo, const QString& ANullValue) const {
        return FuncaoNullValueBD(tipoBD_, ACampo, ANullValue);
    }
    // The first argument tells this from the base's three-argument form: there it is the kind,
    // here the field's text.
    QString FuncaoNullValueBD(const QString& ACampo, double ANullValue, int APrecisao) const {
        return FuncaoNullValueBD(tipoBD_, ACampo, ANullValue, APrecisao);
    }
    // An integer replacement has an overload of its own, so it needs no precision argument and
    // does not pass through double.
    QString FuncaoNullValueBD(const QString& ACampo, qint64 ANullValue) const {
        return FuncaoNullValueBD(tipoBD_, ACampo, ANullValue);
    }
    QString FuncaoUpperCaseBD() const { return FuncaoUpperCaseBD(tipoBD_); }
    QString DataNowBD() const { return DataNowBD(tipoBD_); }
    QString SimboloConcatenarBD() const { return SimboloConcatenarBD(tipoBD_); }
    // Without a divider a null QString is passed on, so the base function receives four arguments
    // in both cases.
    QString FuncaoConcatenaCampoBD(const QString& ACampo1, const QString& ACampo2,
                                   const QString& ACampoDivisor = QString()) const {
        return FuncaoConcatenaCampoBD(tipoBD_, ACampo1, ACampo2, ACampoDivisor);
    }
    QString CampoToNumericBD(const QString& ACampo) const {
        return CampoToNumericBD(tipoBD_, ACampo);
    }
    QString CampoToVarCharBD(const QString& ACampo) const {
        return CampoToVarCharBD(tipoBD_, ACampo);
    }
    QString CastBD(const QString& Campo, TTipoCast Tipo) const {
        return CastBD(tipoBD_, Campo, Tipo);
    }
    // The base takes the kind last here, not first as in the other functions; keep this order when
    // changing the call.
    QString SubStrindBD(const QString& ACampo, int AInicio, int ALength) const {
        return SubStrindBD(ACampo, AInicio, ALength, tipoBD_);
    }
    QString LengthBD(const QString& ACampo) const { return LengthBD(tipoBD_, ACampo); }

    QString RetonarSQLIncSequenceBD(const QString& ATabela) const {
        return RetonarSQLIncSequenceBD(tipoBD_, ATabela);
    }
    QString RetornarGetSQLSequenceBD(const QString& ATabela) const {
        return RetornarGetSQLSequenceBD(tipoBD_, ATabela);
    }
    QString RetonarSQLIncSequenceOrfao(const QString& NomeSequence) const {
        return RetonarSQLIncSequenceOrfao(tipoBD_, NomeSequence);
    }

    QString SQLRetornarCamposPK(const QString& NomeTabela) const {
        return SQLRetornarCamposPK(tipoBD_, NomeTabela);
    }
    QString SQLRetornarEstruturaTabela(const QString& NomeTabela, const QString& pOwner) const {
        return SQLRetornarEstruturaTabela(tipoBD_, NomeTabela, pOwner);
    }
    QString SQLRetornarEstruturaTabelaBD(const QString& NomeTabela) const {
        return SQLRetornarEstruturaTabelaBD(tipoBD_, NomeTabela);
    }

  protected:
    // Oracle holds until SetTipoBD is called, so a connection to another kind of server must set
    // it before its first text. Derived classes can read and write it directly.
    TTipoBD tipoBD_ = bdOracle;
};
