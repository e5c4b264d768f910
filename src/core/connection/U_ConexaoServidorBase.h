#pragma once

#include <QObject>
#include <QString>

#include "U_Log.h"

// Root of the database connection: an owned component with the daily-log
// operations of the system's base class.
class TConexaoServidorBase : public QObject {
    Q_OBJECT
  public:
    explicit TConexaoServidorBase(QObject* AOwner = nullptr);
    ~TConexaoServidorBase() override;

    // The schema that owns the system's tables; empty here.
    virtual QString GetOwnerDB();
    // A line of the given level, with the time indicator, in the day's default file.
    virtual void GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar);
    // The same, in file NomeArquivo of the day's folder.
    virtual void GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar,
                           const QString& NomeArquivo);
};
