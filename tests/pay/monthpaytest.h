#pragma once

#include "fixture/screentest.h"

// A pay screen of one month per employee on a small staff: three employees, two of them named 张三...
template <class Screen> class MonthPayTest : public ScreenTest<Screen>
{
protected:
    void SetUp() override
    {
        ScreenTest<Screen>::SetUp();
        this->run(
            "insert into ryk(ygbh,ygxm,pyzjh,bmmc) values('S01','张三','zs','销售部'),('S02','李四','ls','销售部'),"
            "('S03','张三丰','zsf','行政部')");
    }
};
